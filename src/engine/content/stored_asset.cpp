/*
 * Makes the asset of a bundle entry on demand and finds it again while it lives. Decode can do the
 * costly part beforehand and leaves the result in mDecoded; Load takes that or decodes on the
 * spot, then sets the name and the stored members. mHeld keeps the asset alive until Release,
 * while mLoaded only watches it, so one that is still used elsewhere is not made twice.
 */
#include "engine/content/stored_asset.h"

#include "engine/content/asset_bundle.h"
#include "engine/content/audio_clip.h"
#include "engine/content/font.h"
#include "engine/content/settings_object.h"
#include "engine/content/text_asset.h"
#include "engine/content/video_clip.h"
#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/scene/template.h"

namespace Engine {
namespace {

using Decoder = std::shared_ptr<Asset> (*)(const Bytes& file);

template <class T>
std::shared_ptr<Asset> Decoded(const Bytes& file) {
    // A type with a static Decode is made by that, any other by its constructor from bytes.
    if constexpr (requires { T::Decode(file); }) {
        return T::Decode(file);
    } else {
        return std::make_shared<T>(file);
    }
}

constexpr std::pair<std::string_view, Decoder> kDecoders[] = {
    {"Engine.Texture", Decoded<Texture>},     {"Engine.AudioClip", Decoded<AudioClip>}, {"Engine.Font", Decoded<Font>},
    {"Engine.VideoClip", Decoded<VideoClip>}, {"Engine.TextAsset", Decoded<TextAsset>},
};

Decoder DecoderOf(const BundleEntry& entry) {
    const auto* found = std::ranges::find(kDecoders, entry.type, [](const auto& row) { return row.first; });
    // Null for an entry without data or of a type outside the table; MakeBare then goes by the
    // registered type.
    return entry.data && found != std::end(kDecoders) ? found->second : nullptr;
}

/// Marks an asset as being made, while the assets that it refers to are.
class Making {
public:
    explicit Making(const StoredAsset& asset) {
        constexpr size_t kMaxDepth = 24;
        // If A refers to B and B to A, the second Making for A throws here. Both checks come
        // before the push, since a constructor that throws gets no destructor call to pop the
        // entry.
        if (std::ranges::count(mChain, &asset) > 0) throw Exception("it refers to itself");
        if (mChain.size() >= kMaxDepth) throw Exception("it ends too long a chain of references");
        mChain.push_back(&asset);
    }
    Making(const Making&) = delete;
    ~Making() { mChain.pop_back(); }

private:
    std::vector<const StoredAsset*>& mChain = Immortal<std::vector<const StoredAsset*>>();
};

}  // namespace

bool StoredAsset::Is(const TypeInfo& type) const {
    const TypeInfo* own = FindType(mEntry.type);
    // An entry of an unregistered type matches only a request for Object itself.
    return own ? own->Is(type) : &type == &TypeOf<Object>();
}

Held<Object> StoredAsset::Loaded() const {
    const std::shared_ptr<Asset> asset = mLoaded.lock();
    const auto* tree = dynamic_cast<const Template*>(asset.get());
    return tree ? Held<Object>(tree->root()) : Held<Object>(asset);
}

void StoredAsset::Decode() {
    const Decoder decode = DecoderOf(mEntry);
    // Held while decoding, so a Load at the same time waits in TakeDecoded for the result instead
    // of decoding again.
    const std::scoped_lock lock(mLock);
    try {
        if (decode && !mDecoded) mDecoded = decode(*mEntry.data);
    } catch (const std::exception&) {
        // The failure is dropped here because Load, finding nothing decoded, tries again and meets
        // it there.
        mDecoded = nullptr;
    }
}

Held<Object> StoredAsset::Load() {
    if (!Loaded()) {
        mHeld = Make();
        mHeld->address = mAddress;
        mLoaded = mHeld;
    }
    // After a Release the asset may live on through other holders; this makes the entry hold it
    // again.
    mHeld = mLoaded.lock();
    return Loaded();
}

void StoredAsset::Release() {
    mHeld = nullptr;
    TakeDecoded();
}

void StoredAsset::DestroyLoaded() {
    DestroyImmediate(Loaded());
}

std::shared_ptr<Asset> StoredAsset::Make() {
    JsonReader reader(mEntry.path, AssetBundle::Resolve);
    std::shared_ptr<Asset> asset;
    reader.Within({}, [&] {
        // Stays in place while members are read, as resolving a reference can load another asset
        // and come back here.
        const Making making(*this);
        if (mEntry.type == kTemplateEntry && mEntry.document) {
            asset = Template::Read(*mEntry.document, mEntry.path, AssetBundle::Resolve);
            return;
        }
        asset = MakeBare();
        asset->SetName(mEntry.name);
        // Members go on top of the decoded asset, and the hook below runs only when they are set.
        if (mEntry.document) reader.ReadMembers(*mEntry.document, ToValue(asset));
        if (auto* settings = dynamic_cast<SettingsObject*>(asset.get())) settings->OnAfterDeserialize();
    });
    return asset;
}

std::shared_ptr<Asset> StoredAsset::MakeBare() {
    if (std::shared_ptr<Asset> decoded = TakeDecoded()) return decoded;
    if (const Decoder decode = DecoderOf(mEntry)) return decode(*mEntry.data);

    const TypeInfo* type = FindType(mEntry.type);
    if (!type || !type->Is(TypeOf<Asset>())) throw Exception(Format("\"{0}\" is no kind of asset", mEntry.type));
    const Value asset = type->NewInstance();
    // A type without a decoder gets its bytes through a property named "data", and is refused if
    // it has none.
    if (mEntry.data) {
        const PropertyInfo* member = type->FindProperty("data");
        if (!member) throw Exception(Format("{0} takes no data", mEntry.type));
        member->Set(asset, Value::Borrowed(AsText(*mEntry.data)));
    }
    return FromValue<std::shared_ptr<Asset>>(asset);
}

std::shared_ptr<Asset> StoredAsset::TakeDecoded() {
    const std::scoped_lock lock(mLock);
    // Emptied as it is taken, so one decoded object never serves two loads.
    return std::exchange(mDecoded, nullptr);
}

}  // namespace Engine

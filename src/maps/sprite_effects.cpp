/*
 * Drives an effect from its launch to its return to the pool. In Awake, SpriteRoot finds a mover,
 * a trigger and a destroyer on its object and joins them by events: the mover's arrival can fire
 * the trigger or end the effect, and triggers go to the scripts and can be counted towards the
 * end. Awake has to come before a launch through InitForUI or InitForCommon, which resets the
 * running state because the object is used again. Scripts know an effect by its integer key, and
 * mHasDestroy marks one that has ended.
 */
#include "maps/sprite_effects.h"

#include <cmath>

#include "assets/object_pool_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"
#include "script_host/lua_manager.h"

using namespace Engine;

namespace Zentho {
namespace {

// The numbers of the enum matter: types below 4 are places of the scene, read from
// SceneStaticPoint, while the others are looked up as mounts on a Body.
bool IsStatic(Pos_Type type) {
    return static_cast<int>(type) < 4;
}

/// As error lines name a place: by its enumerator, or by the number when none names it.
std::string NameOf(Pos_Type type) {
    const auto* named = TypeOf<Pos_Type>().FindEnumerator(static_cast<std::int64_t>(type));
    return named ? std::string(named->name) : std::to_string(static_cast<int>(type));
}

}  // namespace

void Describe(TypeBuilder<Pos_Type>& type) {
    using enum Pos_Type;
    type.Name("Pos_Type")
        .Value("WholeCenter", WholeCenter)
        .Value("OurCenter", OurCenter)
        .Value("EnemyCenter", EnemyCenter)
        .Value("Body_Bottom", Body_Bottom)
        .Value("Body_Lefthand", Body_Lefthand)
        .Value("Body_Righthand", Body_Righthand)
        .Value("Body_Top", Body_Top)
        .Value("Body_Center", Body_Center)
        .Value("Body_Weapon", Body_Weapon)
        .Value("None", None)
        .Open();
}
void Describe(TypeBuilder<SpriteMoveShape>& type) {
    using enum SpriteMoveShape;
    type.Name("SpriteMoveShape").Value("None", None).Value("Line", Line).Value("ThrowLine", ThrowLine);
}
void Describe(TypeBuilder<SpriteMoveType>& type) {
    using enum SpriteMoveType;
    type.Name("SpriteMoveType")
        .Value("None", None)
        .Value("Point_Line", Point_Line)
        .Value("Target_Line", Target_Line)
        .Value("Point_ThrowLine", Point_ThrowLine);
}
void Describe(TypeBuilder<SpriteTriggerEventType>& type) {
    using enum SpriteTriggerEventType;
    type.Name("SpriteTriggerEventType")
        .Value("None", None)
        .Value("Interval", Interval)
        .Value("ReachTarget", ReachTarget);
}
void Describe(TypeBuilder<SpriteDestroyType>& type) {
    using enum SpriteDestroyType;
    type.Name("SpriteDestroyType")
        .Value("Time", Time)
        .Value("TrriggerCount", TrriggerCount)
        .Value("Action", Action)
        .Value("ReachTarget", ReachTarget);
}
void Describe(TypeBuilder<MountType>& type) {
    type.Name("MountType").Value("Null", MountType::Null);
}

void SpriteMoveBase::Describe(TypeBuilder<SpriteMoveBase>& type) {
    // The fields marked Stored are settings; the other three are the state of the current flight,
    // set when it is launched.
    type.Name("SpriteMoveBase")
        .Base<Behaviour>()
        .Field("YCurve", &SpriteMoveBase::YCurve, Stored)
        .Field("Frequency", &SpriteMoveBase::Frequency, Stored)
        .Field("Amplitude", &SpriteMoveBase::Amplitude, Stored)
        .Field("Speed", &SpriteMoveBase::Speed, Stored)
        .Field("CurrentMoveTime", &SpriteMoveBase::CurrentMoveTime)
        .Field("TotalTime", &SpriteMoveBase::TotalTime)
        .Field("isOver", &SpriteMoveBase::isOver);
}

void SpriteMoveBase::Start() {
    if (Frequency != 0) {
        std::vector<Keyframe> keys = YCurve.keys();
        for (Keyframe& key : keys) {
            // Frequency squeezes the curve in time and Amplitude stretches its height: with 2 and
            // 3, a key at time 1 and value 1 moves to time 0.5 and value 3. The keys are changed
            // in place, so a second run would scale them again.
            key.time /= Frequency;
            key.value *= Amplitude;
        }
        YCurve.SetKeys(std::move(keys));
    }
    if (Speed == 0) {
        Log::Error("Speed一项不可为0__{0}", name());
        gameObject()->SetActive(false);
    }
}

// Height to add at a time of the flight. With the last key at 2, time 5 reads the curve at 1. A
// curve whose last key is at 0 is read without wrapping, as there is no length to wrap by.
float SpriteMoveBase::CurveAt(float time) const {
    const auto& keys = YCurve.keys();
    if (keys.empty()) return 0;
    // The curve starts again after its last key.
    const float length = keys.back().time;
    return YCurve.Evaluate(length > 0 ? Repeat(time, length) : time);
}

// Resets what all movers share. Overrides call this first and then set up their own path; the
// target and the end point are unused here.
void SpriteMoveBase::Init(Vector3 start, Ref<Transform>, Vector3) {
    transform()->SetPosition(start);
    CurrentMoveTime = 0;
    isOver = false;
}

void SpriteMoveBase::Update() {
    if (isOver) return;
    const Vector3 forward = GetForward();
    // A direction of almost no length cannot be turned into a facing, so the object keeps the one
    // it has. This happens when a mover stands on its goal.
    if (glm::dot(forward, forward) > 1e-12f) transform()->SetForward(forward);
    CurrentMoveTime += Time::deltaTime();
    // On arrival this call also runs the OverProcess handlers, so they act before the last
    // position is set below.
    Vector3 at = GetPosWithoutYCurve();
    if (Frequency != 0) at.y += CurveAt(CurrentMoveTime);
    if (!isOver || IsFinite(at)) transform()->SetPosition(at);
}

// Compares squares to spare the root: at Speed 3 and time 2 the reach is 6, so a squared distance
// of up to 36 passes.
bool SpriteMoveBase::CheckTimeEnoughReach(Vector3 start, Vector3 end, float time) const {
    const Vector3 apart = end - start;
    return glm::dot(apart, apart) <= (Speed * time) * (Speed * time);
}

void SpriteMoveBase::MoveOverInvoke() {
    Log::Info("MoveOver");
    // Set before the handlers run, so that a handler which launches the mover again through Init
    // is not undone.
    isOver = true;
    OverProcess();
}

void MoveToPoint::Describe(TypeBuilder<MoveToPoint>& type) {
    type.Name("MoveToPoint")
        .Base<SpriteMoveBase>()
        .Field("StartPos", &MoveToPoint::StartPos)
        .Field("EndPos", &MoveToPoint::EndPos);
}

void MoveToPoint::Init(Vector3 start, Ref<Transform> endTransform, Vector3 end) {
    SpriteMoveBase::Init(start, endTransform, end);
    StartPos = start;
    EndPos = end;
    // The flight time follows from distance and speed: 10 units at Speed 4 take 2.5 seconds. Speed
    // 0 gives 0 instead of a division by zero.
    TotalTime = Speed != 0 ? glm::distance(start, end) / std::abs(Speed) : 0;
}

void MP_Line::Describe(TypeBuilder<MP_Line>& type) {
    type.Name("MP_Line");
}

Vector3 MP_Line::GetPosWithoutYCurve() {
    // A flight of length 0 arrives at once.
    const float fraction = TotalTime > 0 ? std::min(CurrentMoveTime / TotalTime, 1.0f) : 1.0f;
    // The comparison is strict, so a flight that lands exactly on TotalTime stands at its end for
    // that frame and is over in the next one.
    if (CurrentMoveTime > TotalTime) MoveOverInvoke();
    return StartPos + (EndPos - StartPos) * fraction;
}

Vector3 MP_Line::GetForward() const {
    // Measured from the object's real position, curve height included, so the facing follows the
    // bobbing.
    return EndPos - transform()->position();
}

void MP_ThrowLine::Describe(TypeBuilder<MP_ThrowLine>& type) {
    type.Name("MP_ThrowLine").Field("v0", &MP_ThrowLine::v0);
}

// Chooses the starting velocity so that the throw lands on the end point after TotalTime, which
// the base call has to work out first.
void MP_ThrowLine::Init(Vector3 start, Ref<Transform> endTransform, Vector3 end) {
    MoveToPoint::Init(start, endTransform, end);
    const float t = TotalTime;
    // The vertical part makes up for what G adds on the way. For equal heights and t = 2 it is -G,
    // so the height at the end is -2G + 2G = 0. A flight time of 0 gets no velocity at all.
    v0 = t > 0 ? Vector3((end.x - start.x) / t, (end.y - start.y) / t - G * t / 2, (end.z - start.z) / t) : Vector3();
}

Vector3 MP_ThrowLine::GetPosWithoutYCurve() {
    const float t = CurrentMoveTime;
    if (t > TotalTime) {
        MoveOverInvoke();
        // Returns the end point itself, since the formula below would carry the object past it.
        return EndPos;
    }
    return StartPos + v0 * t + Vector3(0, G * t * t / 2, 0);
}

Vector3 MP_ThrowLine::GetForward() const {
    // The derivative of the flight formula, so the object faces along its arc; the height from
    // YCurve is not part of it.
    return v0 + Vector3(0, G * CurrentMoveTime, 0);
}

void MoveToTarget::Describe(TypeBuilder<MoveToTarget>& type) {
    type.Name("MoveToTarget").Base<SpriteMoveBase>().Field("Target", &MoveToTarget::Target);
}

void MoveToTarget::Init(Vector3 start, Ref<Transform> endTransform, Vector3 end) {
    SpriteMoveBase::Init(start, endTransform, end);
    Target = endTransform;
    // Without a target transform the mover flies to the fixed end point instead.
    mLastTargetPos = endTransform ? endTransform->position() : end;
    // The path is kept apart from the transform, whose height may include the curve; reading it
    // back would pile that offset up frame by frame.
    mPosition = start;
}

Vector3 MoveToTarget::GetTargetPos() const {
    return Target ? Target->position() : mLastTargetPos;
}

void MT_Line::Describe(TypeBuilder<MT_Line>& type) {
    type.Name("MT_Line");
}

Vector3 MT_Line::GetPosWithoutYCurve() {
    // Remembered each frame, so that when the target is lost in mid-flight the mover goes on to
    // where it was last seen.
    if (Target) mLastTargetPos = Target->position();
    const Vector3 goal = mLastTargetPos;
    const float travel = Speed * Time::deltaTime();
    const Vector3 apart = goal - mPosition;
    // Snaps to the goal when one frame's travel covers the gap. At Speed 6, a frame of 0.5 seconds
    // covers 3 units: a gap of 2 ends the flight, a gap of 5 leaves 2.
    if (glm::dot(apart, apart) <= travel * travel) {
        mPosition = goal;
        MoveOverInvoke();
    } else {
        mPosition = MoveTowards(mPosition, goal, travel);
    }
    return mPosition;
}

Vector3 MT_Line::GetForward() const {
    return GetTargetPos() - transform()->position();
}

void SpriteTriggerEventBase::Describe(TypeBuilder<SpriteTriggerEventBase>& type) {
    type.Name("SpriteTriggerEventBase")
        .Base<Behaviour>()
        .Field("SpriteTrigger", &SpriteTriggerEventBase::SpriteTrigger);
}

void STE_Interval::Describe(TypeBuilder<STE_Interval>& type) {
    type.Name("STE_Interval")
        .Field("FirstDealy", &STE_Interval::FirstDealy, Stored)
        .Field("TriggerInterval", &STE_Interval::TriggerInterval, Stored);
}

// Starts the countdown afresh for a launch; the first wait is FirstDealy, the later ones
// TriggerInterval.
void STE_Interval::Init() {
    mRemaining = FirstDealy;
    mRunning = true;
}

void STE_Interval::Update() {
    if (!mRunning) return;
    mRemaining -= Time::deltaTime();
    if (mRemaining >= 0) return;
    // Set rather than added to, so time overshot is dropped and a long frame still triggers just
    // once. It comes before Trigger so that a handler calling Init keeps the countdown it has set.
    mRemaining = TriggerInterval;
    Trigger();
}

void STE_ReachTarget::Describe(TypeBuilder<STE_ReachTarget>& type) {
    type.Name("STE_ReachTarget");
}

void STE_ReachTarget::SingletonInit(Ref<SpriteMoveBase> mover) {
    // Subscribed once from SpriteRoot::Awake and kept for later launches. Without a mover nothing
    // is subscribed here.
    if (mover) mover->OverProcess.Add(this, &STE_ReachTarget::Trigger);
}

void SpriteDestroyBase::Describe(TypeBuilder<SpriteDestroyBase>& type) {
    type.Name("SpriteDestroyBase").Base<Behaviour>().Field("LifeTime", &SpriteDestroyBase::LifeTime, Stored);
}

void SpriteDestroyBase::SingletonInit(std::function<void()> endAction, Ref<SpriteMoveBase>,
                                      Ref<SpriteTriggerEventBase>) {
    // The action is given once, while Init runs for each launch and leaves it alone.
    mEndAction = std::move(endAction);
}

void SpriteDestroyBase::Init() {
    mRemaining = LifeTime;
    mAlive = true;
}

void SpriteDestroyBase::End() {
    mAlive = false;
    // Runs a copy, so the action stays alive even if mEndAction is replaced during the call.
    if (auto action = mEndAction) action();
}

void SpriteDestroyBase::Update() {
    // A negative LifeTime switches the timeout off, leaving the end to other causes such as
    // arrival or a trigger count. With 0 the effect ends in the first frame that takes any time.
    if (!mAlive || LifeTime < 0) return;
    mRemaining -= Time::deltaTime();
    if (mRemaining < 0) End();
}

void SD_Time::Describe(TypeBuilder<SD_Time>& type) {
    type.Name("SD_Time");
}
void SD_Action::Describe(TypeBuilder<SD_Action>& type) {
    type.Name("SD_Action");
}

void SD_TriggerCount::Describe(TypeBuilder<SD_TriggerCount>& type) {
    type.Name("SD_TriggerCount").Field("DestroyCount", &SD_TriggerCount::DestroyCount, Stored);
}

void SD_TriggerCount::SingletonInit(std::function<void()> endAction, Ref<SpriteMoveBase> mover,
                                    Ref<SpriteTriggerEventBase> trigger) {
    SpriteDestroyBase::SingletonInit(std::move(endAction), mover, trigger);
    // Counts the same event that SpriteRoot reports to the scripts, next to the timeout of the
    // base class, so whichever comes first ends the effect.
    if (trigger) trigger->SpriteTrigger.Add(this, &SD_TriggerCount::Count);
}

void SD_TriggerCount::Init() {
    SpriteDestroyBase::Init();
    mCount = 0;
}

void SD_TriggerCount::Count() {
    // With DestroyCount 3 the third trigger ends the effect. Later ones would call End again until
    // Init clears the count; SpriteRoot::Destroy ignores them by its flag.
    if (++mCount >= DestroyCount) End();
}

void SD_ReachTarget::Describe(TypeBuilder<SD_ReachTarget>& type) {
    type.Name("SD_ReachTarget");
}

void SD_ReachTarget::SingletonInit(std::function<void()> endAction, Ref<SpriteMoveBase> mover,
                                   Ref<SpriteTriggerEventBase> trigger) {
    SpriteDestroyBase::SingletonInit(std::move(endAction), mover, trigger);
    // Arrival ends the effect directly, while the base countdown goes on beside it.
    if (mover) mover->OverProcess.Add(this, &SD_ReachTarget::End);
}

void Body::Describe(TypeBuilder<Body>& type) {
    type.Name("Body")
        .Field("Bottom", &Body::Bottom, Stored)
        .Field("Lefthand", &Body::Lefthand, Stored)
        .Field("Righthand", &Body::Righthand, Stored)
        .Field("Top", &Body::Top, Stored)
        .Field("Center", &Body::Center, Stored)
        .Field("Weapon", &Body::Weapon, Stored)
        .Field("mountType", &Body::mountType, Stored)
        .Field("mounts", &Body::mounts)
        .Method("GetMount", &Body::GetMount)
        .Method("GetTargetPos", &Body::GetTargetPos)
        .Method("GetTargetTransByActionName", &Body::GetTargetTransByActionName)
        .Method("GetAnimator", &Body::GetAnimator);
}

void Body::Awake() {
    // The table copies the references, so a mount field changed later does not show up in it.
    // Unset mounts are entered too, as null.
    mounts = {{Pos_Type::Body_Bottom, Bottom},       {Pos_Type::Body_Lefthand, Lefthand},
              {Pos_Type::Body_Righthand, Righthand}, {Pos_Type::Body_Top, Top},
              {Pos_Type::Body_Center, Center},       {Pos_Type::Body_Weapon, Weapon}};
}

// Null is a possible result: a body type whose field was left unset is found in the table and
// returned without an error. Types that are not in the table, such as WholeCenter, are logged and
// replaced by the centre mount.
Ref<Transform> Body::GetMount(Pos_Type type) {
    Ref<Transform> mount;
    if (const auto found = mounts.find(type); found != mounts.end()) {
        mount = found->second;
    } else {
        Log::Error("非法的身体位置:{0}", NameOf(type));
        mount = mounts[Pos_Type::Body_Center];
    }
    Log::Info("{0}", mount ? mount->name() : std::string("null"));
    return mount;
}

Vector3 Body::GetTargetPos(Pos_Type type) {
    const Ref<Transform> mount = GetMount(type);
    // A missing mount gives the origin, which callers cannot tell from a real position there.
    return mount ? mount->position() : Vector3();
}

// The action name has no influence: the left hand is the answer for each action.
Ref<Transform> Body::GetTargetTransByActionName(const std::string&) {
    return mounts[Pos_Type::Body_Lefthand];
}

void SceneStaticPoint::Describe(TypeBuilder<SceneStaticPoint>& type) {
    type.Name("SceneStaticPoint")
        .Static("SetCenterData", &SceneStaticPoint::SetCenterData)
        .Static("GetCenter", &SceneStaticPoint::GetCenter)
        .StaticProperty("OurToOtherDir", &SceneStaticPoint::OurToOtherDir);
}

// The centres are static and so shared by all effects. They have to be set before a launch that
// uses a static type, because InitForCommon reads them just once.
void SceneStaticPoint::SetCenterData(Vector3 whole, Vector3 our, Vector3 enemy) {
    sWhole = whole;
    sOur = our;
    sEnemy = enemy;
    // Not normalised: our centre at x = -3 and the enemy's at x = 3 give 6 along x.
    sOurToOtherDir = enemy - our;
}

Vector3 SceneStaticPoint::GetCenter(Pos_Type type) {
    switch (type) {
        case Pos_Type::WholeCenter: return sWhole;
        case Pos_Type::OurCenter: return sOur;
        case Pos_Type::EnemyCenter: return sEnemy;
        default: break;
    }
    // A scene type without a case above gets the first message, a body type the second with its
    // name; both return the origin.
    if (static_cast<int>(type) < 4)
        Log::Error("还没有初始化数据,请调用SceneStaticPoint.SetCenterData(...)方法初始化数据");
    else
        Log::Error("非法的位置类型:{0}", NameOf(type));
    return {};
}

void ActionCommon::Describe(TypeBuilder<ActionCommon>& type) {
    type.Name("ActionCommon").StaticField("skillPath", &ActionCommon::skillPath);
}

void CombatUnit::Describe(TypeBuilder<CombatUnit>& type) {
    type.Name("CombatUnit");
}

void SpriteRoot::Describe(TypeBuilder<SpriteRoot>& type) {
    type.Name("SpriteRoot")
        .Field("IsUIEffect", &SpriteRoot::IsUIEffect, Stored)
        .Field("MoveShape", &SpriteRoot::MoveShape, Stored)
        .Field("MoveType", &SpriteRoot::MoveType, Stored)
        .Field("TriggerEventType", &SpriteRoot::TriggerEventType, Stored)
        .Field("DestroyType", &SpriteRoot::DestroyType, Stored)
        .Field("DestroyEffect", &SpriteRoot::DestroyEffect, Stored)
        .Field("StartType", &SpriteRoot::StartType, Stored)
        .Field("EndType", &SpriteRoot::EndType, Stored)
        .Field("IsHitPos", &SpriteRoot::IsHitPos, Stored)
        .Field("HasInitDir", &SpriteRoot::HasInitDir, Stored)
        .Field("IsHang", &SpriteRoot::IsHang, Stored)
        .Field("ExchangeStartAndEnd", &SpriteRoot::ExchangeStartAndEnd, Stored)
        .Method("InitForUI", &SpriteRoot::InitForUI)
        .Method("InitWithBody", &SpriteRoot::InitWithBody)
        .Method("InitForCommon", &SpriteRoot::InitForCommon)
        .Method("RefreshPosAndResetDestroyTime", &SpriteRoot::RefreshPosAndResetDestroyTime)
        .Method("LifeOver", &SpriteRoot::LifeOver);
}

void SpriteRoot::Awake() {
    constexpr std::string_view kUnset =
        "出现没有被初始化的精灵{0},点击菜单项:Tools/AddOrUpdateScript,并给对应的{1}脚本配置数据";
    if (MoveShape != SpriteMoveShape::None) {
        mMover = GetComponent<SpriteMoveBase>();
        if (!mMover) {
            // Setup stops here, so the trigger and the destroyer are not joined either.
            Log::Error(kUnset, name(), "移动");
            return;
        }
    }
    if (TriggerEventType != SpriteTriggerEventType::None) {
        mTrigger = GetComponent<SpriteTriggerEventBase>();
        if (!mTrigger) {
            Log::Error(kUnset, name(), "触发");
            return;
        }
        // Subscribed in Awake and not at launch, since the object is launched many times and would
        // otherwise hear each trigger more than once.
        mTrigger->SpriteTrigger.Add(this, &SpriteRoot::OnTrigger);
        mTrigger->SingletonInit(mMover);
    }
    mDestroyer = GetComponent<SpriteDestroyBase>();
    const Ref<SpriteRoot> self = this;
    // Comes last because a destroyer may subscribe to the mover and the trigger found above. The
    // action holds a Ref and tests it, so it does nothing once the effect is gone.
    if (mDestroyer)
        mDestroyer->SingletonInit(
            [self] {
                if (self) self->Destroy();
            },
            mMover, mTrigger);
    // Worked out once here; a StartType or EndType changed afterwards does not alter how the
    // points are found.
    mStartIsStatic = IsStatic(StartType);
    mEndIsStatic = IsStatic(EndType);
    if (IsUIEffect)
        for (const auto& renderer : GetComponentsInChildren<Renderer>(true)) mRenderers.push_back(renderer);
}

void SpriteRoot::CallScript(std::string_view function, int key) {
    // Without a script host the call is dropped silently.
    if (const Ref<LuaManager> host = LuaManager::Instance()) host->Call(function, key);
}

// Called at the end of each launch, when the effect has its key and its place, so that the first
// trigger reports the right one.
void SpriteRoot::StartBehaviours() {
    if (mTrigger && TriggerEventType != SpriteTriggerEventType::None) mTrigger->Init();
    if (mDestroyer) mDestroyer->Init();
}

void SpriteRoot::InitForUI(int key, Ref<Transform> parent, int sortingOrder, float localEulerZ) {
    // Only logged: the effect is still shown, but its sorting order has no effect, as Awake
    // gathers renderers for UI effects alone.
    if (!IsUIEffect) Log::Error("不是UI特效调用了播放UI特效的方法！！！！{0}", name());
    mHasDestroy = false;
    mSpriteKey = key;
    Transform& placed = *transform();
    // Keeps no world placement, and the local values are then written anew because a reused object
    // still has those of its last launch.
    placed.SetParent(parent, false);
    placed.SetLocalPosition({});
    placed.SetLocalScale({1, 1, 1});
    placed.SetLocalEulerAngles({0, 0, localEulerZ});
    // Skips the walk over the renderers when a reused effect gets the same order again.
    if (sortingOrder != mLastSortingOrder) {
        mLastSortingOrder = sortingOrder;
        for (const auto& renderer : mRenderers)
            if (renderer) renderer->sortingOrder = sortingOrder;
    }
    StartBehaviours();
}

void SpriteRoot::InitWithBody(int key, Ref<Body> startBody, Vector3 startPos, Ref<Body> endBody, Vector3 endPos,
                              bool referEnemySide) {
    // Mounts are looked up only for types that are not static, as GetMount would log an error for
    // the others. A null mount lets InitForCommon fall back on startPos or endPos.
    const Ref<Transform> start = startBody && !mStartIsStatic ? startBody->GetMount(StartType) : nullptr;
    const Ref<Transform> end = endBody && !mEndIsStatic ? endBody->GetMount(EndType) : nullptr;
    InitForCommon(key, start, startPos, end, endPos, referEnemySide);
}

void SpriteRoot::InitForCommon(int key, Ref<Transform> startUnit, Vector3 startPos, Ref<Transform> endUnit,
                               Vector3 endPos, bool referEnemySide) {
    mHasDestroy = false;
    // One shared parent for effects that do not hang on a unit; made on first use and again when
    // the reference has become empty.
    if (!sSpriteParent) sSpriteParent = GameObject::New("SpriteParent");
    mSpriteKey = key;
    // Seen from the enemy's side, our centre and the enemy's change places: 5 minus the number
    // turns 2 into 3 and 3 into 2. The two enumerators must therefore keep adding up to 5.
    const auto sided = [&](Pos_Type type) {
        if (referEnemySide && (type == Pos_Type::OurCenter || type == Pos_Type::EnemyCenter))
            return static_cast<Pos_Type>(5 - static_cast<int>(type));
        return type;
    };
    // A static type wins over a unit, and a unit over the position passed in; the end point
    // follows the same order.
    Vector3 start = mStartIsStatic ? SceneStaticPoint::GetCenter(sided(StartType))
                    : startUnit    ? startUnit->position()
                                   : startPos;
    Vector3 end = mEndIsStatic ? SceneStaticPoint::GetCenter(sided(EndType)) : endUnit ? endUnit->position() : endPos;
    if (ExchangeStartAndEnd) {
        std::swap(start, end);
        // The transforms are swapped along with the points, so a homing mover then chases the
        // former start unit and a hanging effect hangs on it.
        std::swap(startUnit, endUnit);
    }
    Transform& placed = *transform();
    if (IsHang) {
        placed.SetParent(endUnit, false);
        placed.SetLocalPosition({});
        placed.SetLocalRotation({});
    } else {
        placed.SetParent(sSpriteParent->transform());
        if (mMover && MoveShape != SpriteMoveShape::None) {
            mMover->Init(start, endUnit, end);
        } else {
            // An effect that does not move appears at the end point, not at the start.
            placed.SetPosition(end);
            if (HasInitDir) placed.SetForward(referEnemySide ? -kForward : kForward);
        }
    }
    StartBehaviours();
}

// Moves a running effect and gives it its full life again, trigger count included; the mover and
// the trigger carry on as they were.
void SpriteRoot::RefreshPosAndResetDestroyTime(Vector3 pos) {
    transform()->SetPosition(pos);
    if (mDestroyer) mDestroyer->Init();
}

void SpriteRoot::LifeOver() {
    // The flag is set before recycling, so that OnDisable, if the pool switches the object off,
    // does not take this for an unexpected end and destroy the object. A second call does nothing.
    if (std::exchange(mHasDestroy, true)) return;
    Asset::ObjectPoolManager::Recycle(gameObject());
}

void SpriteRoot::OnTrigger() {
    // Back in its pool, or out of it again but not yet started, an effect's behaviours may still count down or arrive;
    // the scripts have heard the last of its key.
    if (mHasDestroy) return;
    CallScript("SpriteAgent.SpriteTrigger", mSpriteKey);
}

void SpriteRoot::Destroy() {
    if (mHasDestroy) return;
    // Told while the effect still counts as live. A script may call LifeOver in answer; the call
    // below then does nothing.
    CallScript("SpriteAgent.SpriteDestroy", mSpriteKey);
    LifeOver();
}

// Reached with the flag unset when the object is switched off by something other than LifeOver,
// for example with its parent. The scripts are told, and the object is destroyed instead of going
// back to the pool.
void SpriteRoot::OnDisable() {
    if (mHasDestroy) return;
    // Set before the scripts are called, so that a LifeOver from them cannot put into the pool an
    // object that is about to be destroyed.
    mHasDestroy = true;
    CallScript("SpriteAgent.SpriteDestroy", mSpriteKey);
    // The qualifier is needed: inside this class a plain Destroy means the member function.
    Engine::Destroy(gameObject());
}

}  // namespace Zentho

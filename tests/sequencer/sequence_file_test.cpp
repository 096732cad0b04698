/*
 * Checks the binary form of sequence and settings messages against protoc, run as a separate tool,
 * and against byte strings written by hand. Text is encoded by protoc, read with `ReadMessage`,
 * inspected, and often written again with `WriteMessage` to compare bytes. The same bytes also
 * judge `CompileSequenceText`. Other tests cover field presence, unknown fields, malformed input
 * and the numbers of enum values.
 */
#include "sequencer/data/sequence_file.h"

#include <memory>

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "support/run_tool.h"

namespace Ravo {
namespace {

using Engine::AsText, Engine::ByteView, Engine::ReadWholeFile;

/// The encoding that the schema compiler itself gives the text form of `type`.
std::string Encoded(const std::string& type, const std::string& text) {
    // The text reaches protoc through a file, so quotes inside it never meet the shell.
    const TempFolder folder;
    const auto source = SourceFolder() / "src";
    folder.Write("message.txt", text);
    return RunTool(folder, fmt::format("protoc --encode=Ravo.{} -I '{}' '{}' < message.txt 2>/dev/null", type,
                                       source.string(), (source / "sequencer/data/sequence.proto").string()));
}

std::string EncodedFile(const std::string& type, const std::string& name) {
    const TempFolder folder;
    const auto source = SourceFolder() / "src";
    return RunTool(folder, fmt::format("protoc --encode=Ravo.{} -I '{}' '{}' < '{}'", type, source.string(),
                                       (source / "sequencer/data/sequence.proto").string(),
                                       (SourceFolder() / "tests/sequencer/files" / name).string()));
}

// The view borrows the string's memory. Passing a temporary is fine only while the reading ends
// within the same full expression, as it does in the calls below.
ByteView View(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

/// The encoding of a file of tests/sequencer/files by the schema that `proto` names there or in src.
std::string EncodedWith(const std::string& folder, const std::string& proto, const std::string& type,
                        const std::string& name) {
    const TempFolder temp;
    // The folder is both the import root and the place of the schema, so two schemas that declare
    // the same message names are never loaded in one protoc run.
    const auto include = SourceFolder() / folder;
    return RunTool(temp,
                   fmt::format("protoc --encode=Ravo.{} -I '{}' '{}' < '{}'", type, include.string(),
                               (include / proto).string(), (SourceFolder() / "tests/sequencer/files" / name).string()));
}

/// Whether `message` or anything in it holds a field that its class does not know.
bool HoldsUnknownFields(const google::protobuf::Message& message) {
    const auto* reflection = message.GetReflection();
    // Unknown fields are stored per message, so a clean top level says nothing about nested ones;
    // hence the recursion.
    if (reflection->GetUnknownFields(message).field_count() > 0) return true;
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // Lists only fields that are set, so the walk follows the data and ends even if a message type
    // can contain itself.
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        // Singular and repeated fields need different reflection accessors; using the wrong one is
        // a fatal error in protobuf.
        if (!field->is_repeated()) {
            if (HoldsUnknownFields(reflection->GetMessage(message, field))) return true;
            continue;
        }
        for (int i = 0; i < reflection->FieldSize(message, field); ++i)
            if (HoldsUnknownFields(reflection->GetRepeatedMessage(message, field, i))) return true;
    }
    return false;
}

// The numbers come from a schema written apart from the client's: a field of the wrong number or kind in the
// client's would read as unknown, or as another field, and encode otherwise.
TEST(SequenceFile, EveryFieldHasTheNumberAndKindOfTheFileFormat) {
    for (const auto& [type, name] :
         {std::pair{"PSequence", "every_field.txt"}, std::pair{"PSettings", "every_setting.txt"}}) {
        SCOPED_TRACE(name);
        const std::string apart = EncodedWith("tests/sequencer/files", "stored_numbers.proto", type, name);
        // Two empty encodings would compare equal, and the checks below would pass without testing
        // anything.
        ASSERT_FALSE(apart.empty());
        EXPECT_EQ(EncodedWith("src", "sequencer/data/sequence.proto", type, name), apart);
        std::unique_ptr<google::protobuf::Message> message;
        // `ReadMessage` takes its class as a template argument, so the type name from the loop has
        // to be turned into a class by hand.
        if (std::string_view(type) == "PSequence")
            message = std::make_unique<PSequence>(ReadMessage<PSequence>(View(apart)));
        else
            message = std::make_unique<PSettings>(ReadMessage<PSettings>(View(apart)));
        // Equal bytes alone are not enough, because unknown fields are kept and written back too.
        EXPECT_FALSE(HoldsUnknownFields(*message));
        EXPECT_EQ(WriteMessage(*message), apart);
    }
    const auto sequence = ReadMessage<PSequence>(
        View(EncodedWith("tests/sequencer/files", "stored_numbers.proto", "PSequence", "every_field.txt")));
    const auto& track = sequence.timelines(0).tracks(0);
    EXPECT_EQ(track.binding_name(), "_HOOK_10");
    EXPECT_EQ(track.sorting_order(), -1);
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so it also proves that the
    // field is unsigned.
    EXPECT_EQ(track.events(10).hit_event().dmg(), 3000000000u);
    EXPECT_EQ(track.events(0).animation_event().track_layer_id(), 2);
    EXPECT_THAT(track.events(13).physics2d_event().event_ids(), ::testing::ElementsAre(7, 8));
    EXPECT_EQ(track.events(18).mask_event().colour_to().g(), 64u);
}

TEST(SequenceFile, EveryPayloadReadsAndEncodesBackToTheSameBytes) {
    const std::string bytes = EncodedFile("PSequence", "every_payload.txt");
    const auto sequence = ReadMessage<PSequence>(View(bytes), "every_payload.dat");
    EXPECT_EQ(WriteMessage(sequence), bytes);

    const auto& track = sequence.timelines(0).tracks(0);
    // Stops the test before the indexed reads below, which go up to event 18.
    ASSERT_EQ(track.events_size(), 19);
    EXPECT_EQ(track.sorting_order(), -1);
    EXPECT_EQ(track.events(0).animation_event().start_offset(), -2);
    EXPECT_EQ(track.events(0).animation_event().trigger_name(), SKILL_02);
    EXPECT_EQ(track.events(1).transform_position_event().to_point().absolute(), TARGET_7_ABSOLUTE);
    const auto& area = track.events(13).physics2d_event();
    EXPECT_THAT(area.event_ids(), ::testing::ElementsAre(7, 8, 9));
    EXPECT_EQ(area.knockback_conduction_count(), -3);
    EXPECT_EQ(area.filter_id(), -1);
    EXPECT_EQ(track.events(19 - 1).mask_event().colour_to().a(), 128u);
}

TEST(SequenceFile, KeepsWhatIsSetApartFromWhatIsAbsent) {
    // Zero bytes are a valid message with nothing set, not an error.
    const auto empty = ReadMessage<PSequence>({});
    EXPECT_EQ(empty.file_name(), "");
    EXPECT_EQ(empty.timelines_size(), 0);
    EXPECT_FALSE(empty.has_loop());

    const auto withLoop = ReadMessage<PSequence>(View(Encoded("PSequence", "loop: false")));
    // The stored value equals the default, so only the presence flag tells it from an absent
    // field. Losing the flag would drop the field on writing and change the bytes.
    EXPECT_TRUE(withLoop.has_loop());
    EXPECT_EQ(WriteMessage(withLoop), Encoded("PSequence", "loop: false"));

    const auto animation =
        ReadMessage<PSkeletonAnimationEvent>(View(Encoded("PSkeletonAnimationEvent", "is_loop: true")));
    // Reading an absent field gives its default of 0; `has_track_index` tells that apart from a
    // stored 0.
    EXPECT_EQ(animation.track_index(), 0);
    EXPECT_FALSE(animation.has_track_index());
}

TEST(SequenceFile, NegativeNumbersAreTenByteVarints) {
    PTrack track;
    track.set_sorting_order(-1);
    // 0x68 is field 13 as a varint (13 * 8 + 0). The value -1 is widened to 64 bits and cut into
    // groups of 7: nine full groups of ones make 63 bits, and the final 0x01 carries the last one.
    EXPECT_EQ(WriteMessage(track), "\x68\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01");
}

TEST(SequenceFile, ReadsFieldsInAnyOrderAndBothFormsOfRepeatedNumbers) {
    // frame_rate twice, the second wins; event ids one by one and graph event ids packed.
    const std::string sequence = "\x28\x0a\x28\x3c";
    // 0x28 is field 5 as a varint, first with 0x0a = 10, then with 0x3c = 60. For a field that is
    // not repeated, the later value replaces the earlier.
    EXPECT_EQ(ReadMessage<PSequence>(View(sequence)).frame_rate(), 60u);

    // The tag b0 01 is field 22 as a varint and appears once for each of 7, 8 and 9. The tag c2 01
    // is field 24 with a length: 2 bytes holding 11 and 12.
    const std::string area = std::string("\xb0\x01\x07\xb0\x01\x08\xb0\x01\x09", 9) + "\xc2\x01\x02\x0b\x0c";
    const auto read = ReadMessage<PPhysics2DEvent>(View(area));
    EXPECT_THAT(read.event_ids(), ::testing::ElementsAre(7, 8, 9));
    EXPECT_THAT(read.graph_event_ids(), ::testing::ElementsAre(11, 12));

    const auto anchor = ReadMessage<PTransformAnchorEvent>(View(Encoded(
        "PTransformAnchorEvent", "anchor_binding_name: \"a\" anchor_reference_type: POINT parent_in_anchor: true")));
    EXPECT_EQ(anchor.anchor_binding_name(), "a");
    EXPECT_EQ(anchor.anchor_reference_type(), POINT);
    EXPECT_TRUE(anchor.parent_in_anchor());
}

TEST(SequenceFile, KeepsUnknownAndUnassignedNumbersAndWritesThemBack) {
    // Field 4 of the settings and field 7 of a position have no name.
    const std::string settings = std::string("\x20\x05", 2) + "\x0a\x01r";
    const auto read = ReadMessage<PSettings>(View(settings));
    EXPECT_EQ(read.animation_path_root(), "r");
    EXPECT_EQ(read.GetReflection()->GetUnknownFields(read).field_count(), 1);
    // The input had the unknown field first. Writing puts the known field 1 before it, so the
    // content survives but not the order of the bytes.
    EXPECT_EQ(WriteMessage(read), std::string("\x0a\x01r\x20\x05", 5));

    const std::string position = "\x38\x01";
    EXPECT_NO_THROW(ReadMessage<PPosition>(View(position)));
}

TEST(SequenceFile, RefusesWhatIsNoValidEncoding) {
    // A valid encoding, cut in half for the first case.
    const std::string bytes = EncodedFile("PSequence", "every_payload.txt");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The second case announces 16 bytes and supplies 3; its literal is split because "abc" would
    // otherwise be read as more hex digits of the escape. The next two give the string field 1 as
    // a varint and the number field 5 as a length-delimited value. The last hides the same kind of
    // mismatch in a 3-byte body inside field 8. Unlike an unassigned number, which is kept, a
    // known field with the wrong wire type is refused.
    for (const Case& test : {
             Case{"truncated", bytes.substr(0, bytes.size() / 2)},
             Case{"length past the end",
                  "\x0a\x10"
                  "abc"},
             Case{"string as a number", "\x08\x01"},
             Case{"number as a string", std::string("\x2a\x01\x05", 3)},
             Case{"wrong wire type deep inside", std::string("\x42\x03\x32\x01\x05", 5)},
         }) {
        EXPECT_THROW(ReadMessage<PSequence>(View(test.bytes)), SequenceFileError) << test.name;
    }
}

TEST(SequenceFile, ThePackerCompilesTheTextFormAsTheSchemaCompilerDoes) {
    const Engine::Bytes source = ReadWholeFile(SourceFolder() / "tests/sequencer/files/every_payload.txt");
    const std::string text(AsText(source));
    const Engine::Bytes compiled = CompileSequenceText(text);
    EXPECT_EQ(std::string(compiled.begin(), compiled.end()), EncodedFile("PSequence", "every_payload.txt"));
    try {
        CompileSequenceText("file_name: \"a\"\ntimelines { index: 0 colour: 3 }");
        ADD_FAILURE() << "a colour that is a number compiled";
    } catch (const SequenceFileError& failure) {
        EXPECT_THAT(failure.what(), ::testing::HasSubstr("line 2"));
    }
    EXPECT_THROW(CompileSettingsText("sorting_order_base: \"high\""), SequenceFileError);
}

TEST(SequenceFile, ColourChannelsAndBindingsOfTheSchema) {
    // Protobuf's `_ARRAYSIZE` is the highest value plus one, not a count of names: 125 matches
    // `VECTOR_9_ABSOLUTE` at 124. Files store these numbers, so a shifted enumerator would
    // silently change the meaning of existing data.
    EXPECT_EQ(PRelativeBinding_ARRAYSIZE, 203);
    EXPECT_EQ(PAbsoluteBinding_ARRAYSIZE, 125);
    EXPECT_EQ(TARGET_10, 23);
    EXPECT_EQ(HOOK_10, 113);
    EXPECT_EQ(POINT_ABSOLUTE, 105);
    EXPECT_EQ(VECTOR_9_ABSOLUTE, 124);
}

}  // namespace
}  // namespace Ravo

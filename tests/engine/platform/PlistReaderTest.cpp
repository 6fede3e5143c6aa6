/*
 * Checks the plist reader and the Value type its results are made of. Documents go in as text or,
 * through FileUtils, as a file in a scratch folder, and come out as trees of Values that the tests
 * walk by key and index. Input that is broken, too deep or of the wrong root type must give an
 * empty container, with messages going to stderr. The Value tests pin down conversions, clamping
 * and copying apart from any document.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/support/ScratchDataDir.h"

namespace ke {
namespace {

// Holds the awkward cases on purpose: an integer too large for 32 bits, an array of mixed types
// with an empty dictionary in it, and a last key that has no value.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>enemy_1_forward_1.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{60,70}}</string>
            <key>rotated</key><false/>
            <key>trimmed</key><true/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>scale</key><real>0.5</real>
        <key>big</key><integer>5000000000</integer>
        <key>textureFileName</key><string>enemy.png</string>
        <key>tags</key><array><string>a</string><integer>7</integer><dict/></array>
        <key>dangling</key>
    </dict>
</dict>
</plist>)";

TEST(PlistReaderTest, ReadsNestedAtlasDictionary) {
    ValueMap map = PlistReader::readMap(kAtlas, "atlas");
    // at() throws on a missing key, so a lost entry fails the test here instead of creating a null
    // Value as operator[] would.
    const ValueMap& frame = map["frames"].asValueMap().at("enemy_1_forward_1.png").asValueMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{2,4},{60,70}}");
    EXPECT_EQ(frame.at("rotated").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(frame.at("rotated").asBool());
    EXPECT_TRUE(frame.at("trimmed").asBool());
    const ValueMap& metadata = map["metadata"].asValueMap();
    EXPECT_EQ(metadata.at("format").asInt(), 2);
    EXPECT_DOUBLE_EQ(metadata.at("scale").asDouble(), 0.5);
    // 5000000000 is past INT_MAX (2147483647), so the reader must not squeeze integers into an
    // int.
    EXPECT_DOUBLE_EQ(metadata.at("big").asDouble(), 5000000000.0);
    EXPECT_EQ(metadata.at("textureFileName").asString(), "enemy.png");
    const ValueVector& tags = metadata.at("tags").asValueVector();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[1].asInt(), 7);
    EXPECT_EQ(tags[2].getType(), Value::Type::MAP);
    // A key with no element after it is kept as a null entry and does not spoil the rest of the
    // dictionary.
    EXPECT_TRUE(metadata.at("dangling").isNull());
}

// The same single pair must come out of a full plist, a bare dict with no plist element around it,
// and a resources file that holds the key in a name attribute.
TEST(PlistReaderTest, StringDictionaryLayouts) {
    const char* layouts[] = {
        R"(<plist version="1.0"><dict><key>tips1</key><string>Tap a tower</string></dict></plist>)",
        R"(<dict><key>tips1</key><string>Tap a tower</string></dict>)",
        R"(<resources><string name="tips1">Tap a tower</string></resources>)",
    };
    for (const char* xml : layouts) {
        ValueMap map = PlistReader::readMap(xml, "strings.xml");
        ASSERT_EQ(map.size(), 1u) << xml;
        EXPECT_EQ(map["tips1"].asString(), "Tap a tower") << xml;
    }
}

// Covers a document cut short, an array read as a map, a dictionary read as a vector, and empty
// text. The second argument is only a label, and it must turn up in the log.
TEST(PlistReaderTest, MalformedOrMismatchedDocumentsAreEmpty) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(PlistReader::readMap("<plist><dict><key>a</key>", "broken").empty());
    EXPECT_TRUE(PlistReader::readMap("<plist><array/></plist>", "array").empty());
    EXPECT_TRUE(PlistReader::readVector("<plist><dict/></plist>", "dict").empty());
    EXPECT_TRUE(PlistReader::readMap("", "empty").empty());
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("broken"), std::string::npos);
}

// `depth` arrays inside the top dictionary's one key.
std::string nestedArrays(int depth) {
    std::string xml = "<plist><dict><key>deep</key>";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    xml += "<integer>7</integer>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</dict></plist>";
}

TEST(PlistReaderTest, NestingIsLimitedInsteadOfExhaustingTheStack) {
    testing::internal::CaptureStderr();
    // The top dictionary takes up one level itself, so MAX_DEPTH - 1 arrays just fit and MAX_DEPTH
    // arrays are one too many.
    const ValueMap deepest = PlistReader::readMap(nestedArrays(PlistReader::MAX_DEPTH - 1), "deepest");
    EXPECT_TRUE(PlistReader::readMap(nestedArrays(PlistReader::MAX_DEPTH), "too-deep").empty());
    EXPECT_TRUE(PlistReader::readMap(nestedArrays(200000), "hostile").empty());
    const std::string logged = testing::internal::GetCapturedStderr();
    // Asserted only after the capture has ended, because a failure returns from the test and would
    // leave stderr captured.
    ASSERT_EQ(deepest.count("deep"), 1u);
    const Value* inner = &deepest.at("deep");
    // Starts at the outermost array and goes down one level a turn. With a limit of 4 there would
    // be 3 arrays, so 2 steps reach the innermost one, which holds the 7.
    for (int i = 1; i < PlistReader::MAX_DEPTH - 1; ++i) inner = &inner->asValueVector().at(0);
    EXPECT_EQ(inner->asValueVector().at(0).asInt(), 7);
    EXPECT_NE(logged.find("hostile nests deeper than"), std::string::npos);
}

TEST(PlistReaderTest, FileUtilsReadsPlistFiles) {
    test::ScratchDataDir data;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(data.file("list.plist")) << "<plist><array><real>1.5</real><true/></array></plist>";
    FileUtils::getInstance()->setResourceRoot(data.path());
    ValueVector list = FileUtils::getInstance()->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].asFloat(), 1.5f);
    EXPECT_TRUE(list[1].asBool());
}

// Text converts by what it says: "17" is 17 as a number but false as a bool, while "true" is true
// but 0. Fractions are cut off, so 2.5 becomes 2.
TEST(ValueTest, Conversions) {
    struct Case {
        Value value;
        bool b;
        int i;
        double d;
        std::string s;
    };
    const Case cases[] = {
        {Value(), false, 0, 0, ""},         {Value(true), true, 1, 1, "true"},
        {Value(42), true, 42, 42, "42"},    {Value(2.5), true, 2, 2.5, "2.5"},
        {Value("17"), false, 17, 17, "17"}, {Value("true"), true, 0, 0, "true"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.b) << c.s;
        EXPECT_EQ(c.value.asInt(), c.i) << c.s;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.d) << c.s;
        EXPECT_EQ(c.value.asString(), c.s);
    }
    // Numbers past an int, as a hostile file may give them, stop at its limits.
    EXPECT_EQ(Value(9.22337e18).asInt(), INT_MAX);
    // Casting a double that an int cannot hold is undefined in C++, so such values must be clamped
    // first; NaN has no nearest limit and becomes 0.
    EXPECT_EQ(Value(-1e300).asInt(), INT_MIN);
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value("99999999999").asInt(), INT_MAX);
}

TEST(ValueTest, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    // Changes a vector two levels down, where a shallow copy would still share it with the
    // original.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_FALSE(original == copy);
    Value moved = std::move(copy);
    // A moved-from Value is expected to be null, not merely unspecified.
    EXPECT_TRUE(copy.isNull());
    // Asking for a type the Value does not hold gives an empty container, not an error.
    EXPECT_TRUE(Value(2).asValueVector().empty());
}

}  // namespace
}  // namespace ke

/*
 * Checks that good PNG and JPEG files decode to the right size and that broken, oversized or
 * foreign ones are refused quickly. A refused case is a name with a function that makes its bytes,
 * mostly by changing a few bytes of a good file. One parameterised test decodes each case and
 * wants an empty image, a log line and a short run time. The name is also what decode receives and
 * what is searched for in the log.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ImageHeader.h"

namespace ke {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes resource(const std::string& name) {
    std::ifstream in(std::string(KE_RESOURCES_DIR) + "/" + name, std::ios::binary);
    // The empty braces make the end-of-stream iterator.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
    // Fills from the last byte backwards: 60000 in two bytes becomes 0xea 0x60. The bytes must
    // exist already, as nothing is resized.
    for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = value & 0xff;
}

// Where the size of the first frame header of a JPEG stands.
std::size_t jpegFrameAt(const Bytes& bytes) {
    // Starts behind the two-byte start marker and goes from segment to segment. A segment's length
    // counts its own two bytes but not the marker, so a length of 16 leads from 2 to 20.
    for (std::size_t at = 2; at + 4 < bytes.size();) {
        // These mark baseline and progressive frames. The result is the offset of the marker
        // itself; the height follows 5 bytes on and the width 7.
        if (bytes[at + 1] == 0xc0 || bytes[at + 1] == 0xc2) return at;
        at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
    }
    return 0;
}

TEST(ImageTest, DecodesTheFormatsTheGameShips) {
    const Image png = Image::decode(resource("100.png"), "100.png");
    const std::optional<ImageHeader> pngHeader = ImageHeader::read(resource("100.png"));
    ASSERT_TRUE(pngHeader);
    EXPECT_EQ(png.width, pngHeader->width);
    EXPECT_EQ(png.height, pngHeader->height);
    EXPECT_EQ(png.pixels.size(), static_cast<std::size_t>(png.width) * png.height * 4);

    const Image jpeg = Image::decode(resource("bg11.jpg"), "bg11.jpg");
    EXPECT_EQ(jpeg.width, 540);
    EXPECT_EQ(jpeg.height, 1392);
    EXPECT_EQ(ImageHeader::read(resource("bg11.jpg"))->format, ImageHeader::Format::Jpeg);
}

struct Refused {
    const char* name;
    // A function rather than ready bytes, so files are read when the test runs and not while the
    // cases are registered.
    std::function<Bytes()> bytes;
};

class RefusedImageTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedImageTest, GivesAnEmptyImageAtOnce) {
    const Bytes bytes = GetParam().bytes();
    testing::internal::CaptureStderr();
    // The bytes are made before the clock starts, so reading the file is not timed.
    const auto start = std::chrono::steady_clock::now();
    const Image image = Image::decode(bytes, GetParam().name);
    const auto took = std::chrono::steady_clock::now() - start;
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_NE(logged.find(GetParam().name), std::string::npos);
    // Refusing must not cost a decode: the XCF header below once took seconds and gigabytes.
    EXPECT_LT(took, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImageTest,
    ::testing::Values(Refused{"xcf",
                              [] {
                                  // A GIMP picture claiming 200 x 2977069 pixels in 36 bytes.
                                  Bytes b(36, 0);
                                  // 14 bytes take in the zero after the 13 characters; the width
                                  // follows directly at 14.
                                  std::memcpy(b.data(), "gimp xcf file", 14);
                                  putBigEndian(b, 14, 200, 4);
                                  putBigEndian(b, 18, 2977069, 4);
                                  return b;
                              }},
                      Refused{"gif", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}; }},
                      Refused{"zero-width-png",
                              [] {
                                  Bytes b = resource("100.png");
                                  // The width stands at 16, behind the 8-byte signature and the
                                  // length and type of IHDR, and the height at 20.
                                  putBigEndian(b, 16, 0, 4);
                                  return b;
                              }},
                      Refused{"huge-png",
                              [] {
                                  Bytes b = resource("100.png");
                                  // At four bytes a pixel this size would need 40 GB.
                                  putBigEndian(b, 16, 100000, 4);
                                  putBigEndian(b, 20, 100000, 4);
                                  return b;
                              }},
                      Refused{"cut-png",
                              [] {
                                  Bytes b = resource("100.png");
                                  // The cut falls inside IHDR, between the width and the height.
                                  b.resize(20);
                                  return b;
                              }},
                      Refused{"huge-jpeg",
                              [] {
                                  Bytes b = resource("bg11.jpg");
                                  const std::size_t frame = jpegFrameAt(b);
                                  // 60000 still fits the 16-bit fields, but the picture would take
                                  // 14.4 GB.
                                  putBigEndian(b, frame + 5, 60000, 2);
                                  putBigEndian(b, frame + 7, 60000, 2);
                                  return b;
                              }},
                      Refused{"zero-height-jpeg",
                              [] {
                                  Bytes b = resource("bg11.jpg");
                                  putBigEndian(b, jpegFrameAt(b) + 5, 0, 2);
                                  return b;
                              }},
                      Refused{"png-chunk-past-the-end",
                [] {
                    // The first chunk after IHDR claims nearly 2 GB; the fuzzer's file took 30 s.
                    Bytes b = resource("100.png");
                    // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk's
                    // length is at 33.
                    putBigEndian(b, 33, 1979711735, 4);
                    return b;
                }},
        Refused{"png-without-end",
                [] {
                    Bytes b = resource("100.png");
                    // The closing IEND chunk has no data and is 12 bytes long: length, type and
                    // checksum.
                    b.resize(b.size() - 12);
                    return b;
                }},
        Refused{"png-body-of-another-size",
                              [] {
                                  Bytes b = resource("100.png");
                                  // A width of 3 is plausible by itself, but the compressed rows
                                  // still have the old width.
                                  putBigEndian(b, 16, 3, 4);
                                  return b;
                              }}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string name = info.param.name;
        // Test names may not contain hyphens, so "huge-png" becomes "hugepng". Names must still
        // differ once the hyphens are gone.
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace ke

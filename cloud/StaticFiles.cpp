/*
 * Answers GET requests from the files below one root folder. serve has resolve turn the request
 * path into a file, builds an entity tag from the file's size and modification time, and reads the
 * contents only if the client's tag differs. Suitable types are then gzipped in memory for each
 * answer, as nothing is cached here. An empty result means that this class has no answer, and the
 * caller decides what to send.
 */
#include "cloud/StaticFiles.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cloud/QueryString.h"

namespace cloud {
namespace fs = std::filesystem;

namespace {

// The gzip wrapper alone takes at least 18 bytes, so very small files gain little.
constexpr size_t kMinCompressed = 256;

struct Kind {
    const char* extension;
    const char* type;
    bool compress;
};

// PNG, JPEG and Ogg data is already compressed, so deflating it again would cost time for almost
// nothing. Extensions are matched exactly, case included; an unlisted one goes out as
// application/octet-stream, uncompressed.
constexpr Kind kKinds[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".css", "text/css; charset=utf-8", true},
    {".json", "application/json", true},
    {".svg", "image/svg+xml", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".wasm", "application/wasm", true},
    {".data", "application/octet-stream", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".ogg", "audio/ogg", false},
    {".ico", "image/x-icon", false},
};

const Kind* kindOf(const fs::path& file) {
    const std::string extension = file.extension().string();
    for (const Kind& kind : kKinds) {
        if (extension == kind.extension) return &kind;
    }
    return nullptr;
}

std::optional<std::string> gzip(const std::string& data) {
    z_stream zs{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // and no output loop is needed.
    std::string out(deflateBound(&zs, data.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

bool acceptsGzip(const HttpRequest& request) {
    return request.header("accept-encoding").find("gzip") != std::string::npos;
}

}  // namespace

// Made canonical once, so that resolve can compare it component by component with canonical file
// paths.
StaticFiles::StaticFiles(fs::path root) : root_(fs::weakly_canonical(std::move(root))) {}

std::optional<fs::path> StaticFiles::resolve(const std::string& path) const {
    // Decoding comes before the checks, so that "%2e%2e" is seen as "..".
    auto decoded = percentDecode(path, false);
    if (!decoded || decoded->empty() || decoded->front() != '/') return std::nullopt;
    // The operating system ends a name at the first NUL, so it would open a different path from
    // the one checked.
    if (decoded->find('\0') != std::string::npos) return std::nullopt;
    // The leading slash is dropped because joining an absolute path would replace root_.
    // Normalizing turns "a/../b" into "b", while "../b" keeps its ".." and is refused below.
    fs::path relative = fs::path(decoded->substr(1)).lexically_normal();
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    fs::path file = fs::weakly_canonical(root_ / relative, ec);
    if (ec) return std::nullopt;
    if (fs::is_directory(file, ec)) file /= "index.html";
    // A link inside the folder may point outside it; what it points at must still be inside.
    auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // Comparing whole components matters: "/srv/www2/a" starts with the text "/srv/www" but
    // differs from that root in its second component.
    if (rootEnd != root_.end() || !fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<HttpReply> StaticFiles::serve(const HttpRequest& request) const {
    if (request.method != "GET") return std::nullopt;
    auto file = resolve(request.path);
    if (!file) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    const auto modified = fs::last_write_time(*file, ec).time_since_epoch().count();
    if (ec) return std::nullopt;
    const Kind* kind = kindOf(*file);
    const bool compress = kind && kind->compress && size >= kMinCompressed && acceptsGzip(request);

    std::ostringstream tag;
    // The compressed form has a tag of its own because its bytes differ from the plain form's.
    // Numbers are in hexadecimal, so a file of 1000 bytes begins with "3e8-".
    tag << '"' << std::hex << size << '-' << modified << (compress ? "-gz" : "") << '"';
    HttpReply reply;
    reply.contentType = kind ? kind->type : "application/octet-stream";
    reply.headers = {
        {"ETag", tag.str()},
        {"Vary", "Accept-Encoding"},
        // The page itself is checked on every visit; what it loads may be kept an hour.
        {"Cache-Control", file->filename() == "index.html" ? "no-cache" : "public, max-age=3600"}};
    // Compared before the file is opened, so a client with a current copy costs no read and no
    // compression.
    if (request.header("if-none-match") == tag.str()) {
        reply.status = 304;
        return reply;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened counts as no file, not as an empty one.
    if (!in.good() && !in.eof()) return std::nullopt;
    if (compress) {
        // If compression fails, data is untouched and goes out plain, without the Content-Encoding
        // header.
        if (auto packed = gzip(data)) {
            data = std::move(*packed);
            reply.headers.emplace_back("Content-Encoding", "gzip");
        }
    }
    reply.body = std::move(data);
    return reply;
}

}  // namespace cloud

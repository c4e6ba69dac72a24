// Lower bound for timing lossless: the least any implementation must do with an input.
// Usage: floor IN OUT — reads IN, gives every name an id, writes each line back with CR LF.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Whole file in one read.
bool read_file(const char* path, std::string& text)
{
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        text.resize(static_cast<std::size_t>(size));
        ok = std::fread(text.data(), 1, text.size(), f) == text.size();
    }
    std::fclose(f);
    return ok;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A line as a range of name ids; ids from `arrow` on are the right-hand side.
struct Line {
    std::uint32_t begin, arrow, end;
    bool has_arrow;
};

class Parsed {
public:
    // Distinct names are few next to the bytes; the map grows if there are more.
    explicit Parsed(std::size_t bytes) { ids_.reserve(std::min<std::size_t>(bytes / 16 + 16, 1 << 16)); }

    void parse(std::string_view text)
    {
        bool dependencies = false;
        while (!text.empty()) {
            const std::size_t nl = text.find('\n');
            const std::string_view line = trim(text.substr(0, nl));
            text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);

            Line l{size(), 0, 0, false};
            const std::size_t arrow = dependencies ? line.find("->") : std::string_view::npos;
            if (line.empty()) {
                dependencies = true;
            } else if (arrow == std::string_view::npos) {
                split(line);
            } else {
                split(line.substr(0, arrow));
                l.has_arrow = true;
                l.arrow = size();
                split(line.substr(arrow + 2));
            }
            l.end = size();
            if (!l.has_arrow)
                l.arrow = l.end;
            lines_.push_back(l);
        }
    }

    // Echo from the ids, so the names really are looked up again.
    std::string echo() const
    {
        std::string out;
        out.reserve(tokens_.size() * 5 + lines_.size() * 4);
        for (const Line& l : lines_) {
            join(out, l.begin, l.arrow);
            if (l.has_arrow) {
                out += "->";
                join(out, l.arrow, l.end);
            }
            out += "\r\n";
        }
        return out;
    }

private:
    std::uint32_t size() const { return static_cast<std::uint32_t>(tokens_.size()); }

    void split(std::string_view part)
    {
        for (;;) {
            const std::size_t comma = part.find(',');
            const std::string_view name = trim(part.substr(0, comma));
            const auto [it, added] = ids_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
            if (added)
                names_.push_back(name);
            tokens_.push_back(it->second);
            if (comma == std::string_view::npos)
                return;
            part.remove_prefix(comma + 1);
        }
    }

    void join(std::string& out, std::uint32_t from, std::uint32_t to) const
    {
        for (std::uint32_t i = from; i < to; ++i) {
            if (i > from)
                out += ',';
            out += names_[tokens_[i]];
        }
    }

    std::unordered_map<std::string_view, std::uint32_t> ids_;
    std::vector<std::string_view> names_;
    std::vector<std::uint32_t> tokens_;
    std::vector<Line> lines_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: floor IN OUT\n", stderr);
        return 2;
    }
    std::string text;
    if (!read_file(argv[1], text)) {
        std::fprintf(stderr, "floor: cannot read %s\n", argv[1]);
        return 1;
    }
    Parsed parsed(text.size());
    parsed.parse(text);
    const std::string out = parsed.echo();

    std::FILE* f = std::fopen(argv[2], "wb");
    const bool ok = f != nullptr && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f == nullptr || std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "floor: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// Writes a benchmark input for lossless to stdout: schemas, an empty line, dependencies.
// Usage: generate KIND N [SEED]; the same arguments always give the same bytes.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// splitmix64: small, fast and the same on every standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // In [0, n); the modulo bias is negligible for the small n used here.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
    std::uint32_t between(std::uint32_t lo, std::uint32_t hi) { return lo + below(hi - lo + 1); }

private:
    std::uint64_t state_;
};

// Buffered stdout: one fwrite per megabyte instead of per line.
class Out {
public:
    ~Out() { flush(); }

    void put(char c)
    {
        reserve(1);
        buf_[len_++] = c;
    }
    void put(std::string_view s)
    {
        reserve(s.size());
        std::copy(s.begin(), s.end(), buf_ + len_);
        len_ += s.size();
    }
    // Attribute name like A12.
    void name(char prefix, std::uint64_t n)
    {
        reserve(24);
        buf_[len_++] = prefix;
        len_ = static_cast<std::size_t>(std::to_chars(buf_ + len_, buf_ + kSize, n).ptr - buf_);
    }
    void flush()
    {
        if (len_ > 0 && std::fwrite(buf_, 1, len_, stdout) != len_)
            failed_ = true;
        len_ = 0;
    }
    bool ok() const { return !failed_ && std::fflush(stdout) == 0; }

private:
    void reserve(std::size_t n)
    {
        if (len_ + n > kSize)
            flush();
    }

    static constexpr std::size_t kSize = std::size_t{1} << 20;
    char buf_[kSize];
    std::size_t len_ = 0;
    bool failed_ = false;
};

void names(Out& out, const std::uint32_t* ids, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out.put(',');
        out.name('A', ids[i]);
    }
}

// One dependency X -> A, X given as a mask of at most 64 names; `lhs` is scratch space.
void maskDependency(Out& out, std::uint64_t x, std::uint32_t a, std::vector<std::uint32_t>& lhs)
{
    lhs.clear();
    for (std::uint64_t bits = x; bits != 0; bits &= bits - 1)
        lhs.push_back(static_cast<std::uint32_t>(std::countr_zero(bits)));
    names(out, lhs.data(), lhs.size());
    out.put("->");
    out.name('A', a);
    out.put('\n');
}

// Writes `count` schemas over attributes A0..A(attrs-1), each of lo..hi distinct attributes.
// The first attributes are dealt round-robin so that each occurs in some schema
// (all of them when count * hi allows); random ones then fill each schema up.
void random_schemas(Out& out, Rng& rng, std::uint32_t attrs, std::uint64_t count,
                    std::uint32_t lo, std::uint32_t hi)
{
    const std::uint64_t covered = std::min<std::uint64_t>(attrs, count * hi);
    std::vector<std::uint64_t> taken(attrs, UINT64_MAX);  // schema that last took the attribute
    std::vector<std::uint32_t> schema;
    for (std::uint64_t s = 0; s < count; ++s) {
        schema.clear();
        for (std::uint64_t a = s; a < covered; a += count) {
            schema.push_back(static_cast<std::uint32_t>(a));
            taken[a] = s;
        }
        const std::uint32_t want = std::min(rng.between(lo, hi), attrs);
        while (schema.size() < want) {
            const std::uint32_t a = rng.below(attrs);
            if (taken[a] != s) {
                taken[a] = s;
                schema.push_back(a);
            }
        }
        names(out, schema.data(), schema.size());
        out.put('\n');
    }
}

// Writes `count` dependencies with 1..3 distinct left names and 1..2 other right names.
void random_dependencies(Out& out, Rng& rng, std::uint32_t attrs, std::uint64_t count)
{
    std::uint32_t picked[5] = {};
    for (std::uint64_t d = 0; d < count; ++d) {
        const std::uint32_t left = std::min(rng.between(1, 3), attrs - 1);
        const std::uint32_t right = std::min(rng.between(1, 2), attrs - left);
        std::uint32_t n = 0;
        while (n < left + right) {
            const std::uint32_t a = rng.below(attrs);
            if (std::find(picked, picked + n, a) == picked + n)
                picked[n++] = a;
        }
        names(out, picked, left);
        out.put("->");
        names(out, picked + left, right);
        out.put('\n');
    }
}

// A profiled table of 100 attributes split by hand: 20 schemas of 2..12 random attributes,
// then one schema of the attributes none of them holds (when some are left), then `count`
// random dependencies.
void profile20(Out& out, Rng& rng, std::uint64_t count)
{
    constexpr std::uint32_t attrs = 100;
    std::vector<bool> used(attrs, false);
    std::vector<std::uint32_t> schema;
    for (int s = 0; s < 20; ++s) {
        schema.clear();
        const std::uint32_t want = rng.between(2, 12);
        while (schema.size() < want) {
            const std::uint32_t a = rng.below(attrs);
            if (std::find(schema.begin(), schema.end(), a) == schema.end())
                schema.push_back(a);
        }
        for (std::uint32_t a : schema)
            used[a] = true;
        names(out, schema.data(), schema.size());
        out.put('\n');
    }
    schema.clear();
    for (std::uint32_t a = 0; a < attrs; ++a)
        if (!used[a])
            schema.push_back(a);
    if (!schema.empty()) {
        names(out, schema.data(), schema.size());
        out.put('\n');
    }
    out.put('\n');
    random_dependencies(out, rng, attrs, count);
}

void chain(Out& out, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i) {
        out.name('A', i);
        out.put(',');
        out.name('A', i + 1);
        out.put('\n');
    }
    out.put('\n');
    for (std::uint64_t i = n; i-- > 0;) {  // last to first, so one pass cannot finish the chase
        out.name('A', i);
        out.put("->");
        out.name('A', i + 1);
        out.put('\n');
    }
}

void star(Out& out, std::uint64_t n)
{
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.put("K,");
        out.name('A', i);
        out.put('\n');
    }
    out.put('\n');
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.put("K->");
        out.name('A', i);
        out.put('\n');
    }
}

// The shapes that once made the design checks run for minutes (bench/run bounds).

// One schema of n names, no dependencies.
void nodeps(Out& out, std::uint64_t n)
{
    for (std::uint64_t i = 1; i <= n; ++i) {
        if (i > 1)
            out.put(',');
        out.name('A', i);
    }
    out.put("\n\n");
}

// One schema of n pairs, each name of a pair determining the other: 2^n keys.
void pairs(Out& out, std::uint64_t n)
{
    for (std::uint64_t i = 1; i <= n; ++i) {
        if (i > 1)
            out.put(',');
        out.name('A', i);
        out.put(',');
        out.name('B', i);
    }
    out.put("\n\n");
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.name('A', i);
        out.put("->");
        out.name('B', i);
        out.put('\n');
        out.name('B', i);
        out.put("->");
        out.name('A', i);
        out.put('\n');
    }
}

// N multivalued dependencies K->>Ai on one key, schemas K,Ai and B,C: lossy, and the rows of
// the chase multiply to N^(N+1). Only lossless-explain --lenient reads "->>" so.
void multivalued(Out& out, std::uint64_t n)
{
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.put("K,");
        out.name('A', i);
        out.put('\n');
    }
    out.put("B,C\n\n");
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.put("K->>");
        out.name('A', i);
        out.put('\n');
    }
}

// n schemas of 20 names each out of 40, no dependencies; distinct while n allows.
void schemas(Out& out, Rng& rng, std::uint64_t n)
{
    std::uint32_t ids[40];
    for (std::uint64_t s = 0; s < n; ++s) {
        for (std::uint32_t i = 0; i < 40; ++i)
            ids[i] = i;
        for (std::uint32_t i = 0; i < 20; ++i)  // the first 20 of a shuffle
            std::swap(ids[i], ids[i + rng.below(40 - i)]);
        std::sort(ids, ids + 20);
        names(out, ids, 20);
        out.put('\n');
    }
    out.put('\n');
}

// n copies of one schema of 40 names, no dependencies.
void copies(Out& out, std::uint64_t n)
{
    std::uint32_t ids[40];
    for (std::uint32_t i = 0; i < 40; ++i)
        ids[i] = i;
    for (std::uint64_t s = 0; s < n; ++s) {
        names(out, ids, 40);
        out.put('\n');
    }
    out.put('\n');
}

// A chain through n names that only dependencies use: Z1 from A1 or B1, each Zi from Z(i-1)
// with Ai or with Bi, C from Zn; 2^n left sides for C once the Z's are resolved. With
// shortcuts, Ai -> Zi too, and almost all of those combinations are redundant.
void deponly(Out& out, std::uint64_t n, bool shortcuts)
{
    for (std::uint64_t i = 1; i <= n; ++i) {
        out.name('A', i);
        out.put(',');
        out.name('B', i);
        out.put(',');
    }
    out.put("C\n\nA1->Z1\nB1->Z1\n");
    for (std::uint64_t i = 2; i <= n; ++i) {
        for (char side : {'A', 'B'}) {
            out.name('Z', i - 1);
            out.put(',');
            out.name(side, i);
            out.put("->");
            out.name('Z', i);
            out.put('\n');
        }
        if (shortcuts) {
            out.name('A', i);
            out.put("->");
            out.name('Z', i);
            out.put('\n');
        }
    }
    out.name('Z', n);
    out.put("->C\n");
}

bool parse(const char* text, std::uint64_t& value)
{
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// A profiled table's dependencies: a random table of `rows` rows over `columns` columns (at
// most 64), each column drawn from a domain of its own size, and every minimal dependency
// X -> A that holds on it (no proper part of X determines A), as a profiler reports them. Found
// level by level over the sets of columns on which two rows agree (a set on which no two agree
// is a key of the table: no superset of it is a minimal left side), each set's rows grouped
// by refining its parent's groups with one column.
void mined(Out& out, Rng& rng, std::uint32_t columns, std::uint32_t rows)
{
    // Mostly small domains, some wide ones, a few near-unique: the mix of real tables.
    static constexpr std::uint32_t kDomains[] = {2, 3, 6, 10, 20, 50, 100, 200, 500, 1000};
    std::vector<std::vector<std::uint32_t>> value(columns, std::vector<std::uint32_t>(rows));
    std::uint32_t widest = 1;
    for (std::uint32_t c = 0; c < columns; ++c) {
        const std::uint32_t domain = std::min(kDomains[rng.below(10)], rows);
        widest = std::max(widest, domain);
        for (std::uint32_t r = 0; r < rows; ++r)
            value[c][r] = rng.below(domain);
    }
    std::vector<std::uint32_t> ids(columns);
    for (std::uint32_t c = 0; c < columns; ++c)
        ids[c] = c;
    names(out, ids.data(), columns);
    out.put("\n\n");

    // Per set of a level: its rows' group ids, and the columns it determines.
    struct Set {
        std::uint64_t mask;
        std::vector<std::uint32_t> group;
        std::uint64_t determined;
    };
    std::vector<std::uint32_t> slot(static_cast<std::size_t>(rows) * widest, 0);
    std::vector<std::uint32_t> stamp(slot.size(), 0);
    std::uint32_t call = 0;
    std::vector<std::uint32_t> first(rows);
    std::vector<std::uint32_t> lhs;
    auto emit = [&](std::uint64_t x, std::uint32_t a) { maskDependency(out, x, a, lhs); };
    // The columns constant within every group of the set (its own columns among them); true
    // when some group holds two rows.
    auto determine = [&](Set& set, std::uint32_t groups) {
        set.determined = set.mask;
        for (std::uint32_t c = 0; c < columns; ++c) {
            if ((set.mask >> c) & 1u)
                continue;
            std::fill(first.begin(), first.begin() + groups, UINT32_MAX);
            bool holds = true;
            for (std::uint32_t r = 0; r < rows && holds; ++r) {
                std::uint32_t& f = first[set.group[r]];
                if (f == UINT32_MAX)
                    f = value[c][r];
                holds = f == value[c][r];
            }
            if (holds)
                set.determined |= std::uint64_t{1} << c;
        }
        return groups < rows;
    };
    std::vector<Set> level(1);
    level[0] = {0, std::vector<std::uint32_t>(rows, 0), 0};
    if (!determine(level[0], 1))
        level.clear();
    const std::uint64_t all = columns == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << columns) - 1;
    for (const Set& set : level) {
        for (std::uint64_t a = set.determined; a != 0; a &= a - 1)
            emit(0, static_cast<std::uint32_t>(std::countr_zero(a)));
    }
    while (!level.empty()) {
        std::unordered_map<std::uint64_t, std::size_t> place;
        for (std::size_t i = 0; i < level.size(); ++i)
            place.emplace(level[i].mask, i);
        std::vector<Set> next;
        for (const Set& parent : level) {
            if (parent.determined == all)
                continue;  // a key of the table: nothing above it is minimal
            const unsigned from = parent.mask == 0 ? 0 : 64 - static_cast<unsigned>(std::countl_zero(parent.mask));
            for (unsigned j = from; j < columns; ++j) {
                const std::uint64_t x = parent.mask | (std::uint64_t{1} << j);
                if ((parent.determined >> j) & 1u)
                    continue;  // parent -> j: x is no minimal left side, nor above it
                // Each part one smaller must be a set of the level (two rows agree on it, and it
                // determines no name of x beyond itself).
                bool open = true;
                std::uint64_t below = 0;
                for (std::uint64_t bits = x; bits != 0 && open; bits &= bits - 1) {
                    auto found = place.find(x & ~(bits & (~bits + 1)));
                    open = found != place.end() && (level[found->second].determined & x) ==
                                                       (x & ~(bits & (~bits + 1)));
                    if (open)
                        below |= level[found->second].determined;
                }
                if (!open)
                    continue;
                Set set{x, std::vector<std::uint32_t>(rows), 0};
                ++call;
                std::uint32_t groups = 0;
                for (std::uint32_t r = 0; r < rows; ++r) {
                    const std::size_t key = static_cast<std::size_t>(parent.group[r]) * widest + value[j][r];
                    if (stamp[key] != call) {
                        stamp[key] = call;
                        slot[key] = groups++;
                    }
                    set.group[r] = slot[key];
                }
                const bool agree = determine(set, groups);
                for (std::uint64_t a = set.determined & ~x & ~below; a != 0; a &= a - 1)
                    emit(x, static_cast<std::uint32_t>(std::countr_zero(a)));
                if (agree)
                    next.push_back(std::move(set));
            }
        }
        level = std::move(next);
    }
}

// A minimal set as a profiler reports it, made directly: `count` dependencies X -> A over
// `columns` names, A taken in turn, X of 2 to 6 other names (mostly 4 or 5, as the minimal
// left sides of a wide table are), and no X inside or around an earlier left side of the
// same A, so that no dependency is a listed one with names added. Written level by level
// (by the size of X), as a level-wise search finds them.
void minimalSet(Out& out, Rng& rng, std::uint32_t columns, std::uint64_t count)
{
    static constexpr std::uint32_t kSizeWeights[] = {2, 12, 34, 34, 18};  // sizes 2 .. 6
    std::vector<std::uint32_t> ids(columns);
    for (std::uint32_t c = 0; c < columns; ++c)
        ids[c] = c;
    names(out, ids.data(), columns);
    out.put("\n\n");
    std::vector<std::vector<std::uint64_t>> sides(columns);
    std::vector<std::vector<std::pair<std::uint64_t, std::uint32_t>>> bySize(7);  // X, A
    std::uint64_t misses = 0;
    for (std::uint64_t i = 0; i < count && misses < 64 * count + 1000; ++i) {
        const auto a = static_cast<std::uint32_t>(i % columns);
        std::uint32_t pick = rng.below(100), size = 2;
        for (std::uint32_t w : kSizeWeights) {
            if (pick < w)
                break;
            pick -= w;
            ++size;
        }
        size = std::min(size, columns - 1);
        std::uint64_t x = 0;
        while (static_cast<std::uint32_t>(std::popcount(x)) < size) {
            const std::uint32_t b = rng.below(columns);
            if (b != a)
                x |= std::uint64_t{1} << b;
        }
        bool free = true;
        for (std::uint64_t y : sides[a]) {
            if ((x & y) == x || (x & y) == y) {
                free = false;
                break;
            }
        }
        if (!free) {
            ++misses;
            --i;  // the same A draws again
            continue;
        }
        sides[a].push_back(x);
        bySize[size].emplace_back(x, a);
    }
    std::vector<std::uint32_t> lhs;
    for (const auto& level : bySize) {
        for (const auto& [x, a] : level) maskDependency(out, x, a, lhs);
    }
}

int usage()
{
    std::fputs("usage: generate KIND N [SEED]\n"
               "  KIND: chain | star | wide | profile | plossy | profile20 | rows | mvd\n"
               "        | nodeps | pairs | schemas | copies | deponly | deponly-pruned\n"
               "        | mined (N columns, at most 64; ROWS rows, default 155)\n"
               "        | minimal (N names, 3 to 64; DEPS dependencies, default 180000)\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint64_t n = 0;
    std::uint64_t seed = 1;
    if (argc < 3 || argc > 4 || !parse(argv[2], n) || (argc == 4 && !parse(argv[3], seed)))
        return usage();
    const std::string_view kind(argv[1]);
    const bool needs_two = kind == "wide";
    if (n < (needs_two ? 2u : 1u) || n > 1'000'000'000u) {
        std::fputs("generate: N out of range\n", stderr);
        return 2;
    }

    static Out out;  // static: the buffer is too big for the stack
    Rng rng(seed);
    if (kind == "chain") {
        chain(out, n);
    } else if (kind == "star") {
        star(out, n);
    } else if (kind == "wide") {
        const auto attrs = static_cast<std::uint32_t>(n);
        random_schemas(out, rng, attrs, std::max<std::uint64_t>(n / 4, 1), 2, 12);
        out.put('\n');
        random_dependencies(out, rng, attrs, 8 * n);
    } else if (kind == "profile" || kind == "plossy") {
        random_schemas(out, rng, 100, 20, 5, 15);
        if (kind == "plossy")
            out.put("Z\n");  // no dependency names Z, so no row can fill up
        out.put('\n');
        random_dependencies(out, rng, 100, n);
    } else if (kind == "mvd") {
        multivalued(out, n);
    } else if (kind == "profile20") {
        profile20(out, rng, n);
    } else if (kind == "rows") {
        random_schemas(out, rng, 64, n, 3, 10);
        out.put('\n');
        random_dependencies(out, rng, 64, n);
    } else if (kind == "nodeps") {
        nodeps(out, n);
    } else if (kind == "pairs") {
        pairs(out, n);
    } else if (kind == "schemas") {
        schemas(out, rng, n);
    } else if (kind == "copies") {
        copies(out, n);
    } else if (kind == "deponly" || kind == "deponly-pruned") {
        deponly(out, n, kind == "deponly-pruned");
    } else if (kind == "mined" && n <= 64) {
        const char* rows = std::getenv("ROWS");
        std::uint64_t r = 155;
        if (rows && (!parse(rows, r) || r < 2 || r > 100000))
            return usage();
        mined(out, rng, static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(r));
    } else if (kind == "minimal" && n >= 3 && n <= 64) {
        const char* deps = std::getenv("DEPS");
        std::uint64_t d = 180000;
        if (deps && (!parse(deps, d) || d > 10000000))
            return usage();
        minimalSet(out, rng, static_cast<std::uint32_t>(n), d);
    } else {
        return usage();
    }
    out.flush();
    if (!out.ok()) {
        std::fputs("generate: write failed\n", stderr);
        return 1;
    }
    return 0;
}

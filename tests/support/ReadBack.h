// Lists the library writes, imported back into the array they came from:
// the pages the simulated array holds after the import must be the pages it
// held before, byte for byte (every write carried what was read).
//
//   readback::expectImportChangesNothing(*sim_, [&] {
//       return QV_ConfigImport("array1", nullptr, path);
//   }, [&] { return apilog(); });
#ifndef BRELMOX_TESTS_SUPPORT_READBACK_H
#define BRELMOX_TESTS_SUPPORT_READBACK_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/ArraySim.h"

namespace readback {

using Pages = std::map<std::string, arraysim::Bytes>;

// The page writes (MODE SELECT(6)/(10), the QV700 vendor write) among dialogues.
inline std::size_t pageWrites(const std::vector<arraysim::Dialogue> &dialogues) {
    return static_cast<std::size_t>(
        std::count_if(dialogues.begin(), dialogues.end(), [](const arraysim::Dialogue &d) {
            return !d.cdb.empty() && (d.cdb[0] == 0x15 || d.cdb[0] == 0x55 || d.cdb[0] == 0xE0);
        }));
}

// Bits a write sets as a request and the array does not keep as such:
// control codes, change-port bytes (the pages' byte tables mark them
// write-only). Of page 3E subpage, the bits `bits` of the body bytes
// start + k x stride (k < count; body offset 0 is the page code).
struct WriteOnly {
    int subpage;
    std::size_t start;
    std::size_t stride;
    std::size_t count;
    std::uint8_t bits;
};

// The mode-parameter header and block descriptor in front of a stored
// page-3E body (MODE SENSE(10) form).
constexpr std::size_t kReplyHeader = 16;

// The subpage of a page-3E key of ArraySim::storedPages ("LLLL-3E-SS...",
// "ctlN LLLL-3E-SS..."), else -1.
inline int subpageOf(const std::string &key) {
    const std::size_t at = key.find("-3E-");
    return at == std::string::npos ? -1 : std::stoi(key.substr(at + 4, 2), nullptr, 16);
}

// page with the write-only bits of its subpage cleared.
inline arraysim::Bytes withoutWriteOnly(arraysim::Bytes page, int subpage,
                                        const std::vector<WriteOnly> &writeOnly) {
    for (const WriteOnly &w : writeOnly) {
        if (w.subpage != subpage)
            continue;
        for (std::size_t k = 0; k < w.count; ++k) {
            const std::size_t at = kReplyHeader + w.start + k * w.stride;
            if (at < page.size())
                page[at] = static_cast<std::uint8_t>(page[at] & ~w.bits);
        }
    }
    return page;
}

// One failure per page that an import added, removed or changed (the first
// differing byte, counted from the start of the stored reply), the
// write-only bits aside.
inline void expectUnchanged(const Pages &before, const Pages &after,
                            const std::vector<WriteOnly> &writeOnly = {}) {
    for (const auto &kv : after) {
        auto old = before.find(kv.first);
        if (old == before.end()) {
            ADD_FAILURE() << "page " << kv.first << " was added";
            continue;
        }
        if (old->second == kv.second)
            continue;
        const int subpage = subpageOf(kv.first);
        const arraysim::Bytes a = withoutWriteOnly(old->second, subpage, writeOnly);
        const arraysim::Bytes b = withoutWriteOnly(kv.second, subpage, writeOnly);
        if (a == b)
            continue;
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const auto show = [at](const arraysim::Bytes &p) {
            const std::size_t from = std::min(at, p.size());
            const std::size_t to = std::min(p.size(), from + 16);
            return arraysim::toHex(arraysim::Bytes(p.begin() + static_cast<long>(from),
                                                   p.begin() + static_cast<long>(to)));
        };
        ADD_FAILURE() << "page " << kv.first << " changed at byte " << at << " (sizes " << a.size()
                      << ", " << b.size() << "):\n  read:    " << show(a)
                      << "\n  written: " << show(b);
    }
    for (const auto &kv : before)
        if (after.find(kv.first) == after.end())
            ADD_FAILURE() << "page " << kv.first << " was removed";
}

// Runs import on the array sim, which must take it (0, log() shown
// otherwise), write some page, and leave every page as it was (the
// write-only bits aside).
inline void expectImportChangesNothing(arraysim::Array &sim, const std::function<int()> &import,
                                       const std::function<std::string()> &log,
                                       const std::vector<WriteOnly> &writeOnly = {}) {
    sim.waitIdle();
    const Pages before = sim.storedPages();
    sim.clearRecords();
    EXPECT_EQ(import(), 0) << log();
    sim.waitIdle();
    EXPECT_GT(pageWrites(sim.dialogues(0)), 0u);
    expectUnchanged(before, sim.storedPages(), writeOnly);
}

// Runs import on the array sim, which must refuse it with code (log() shown
// otherwise), write no page, and leave every page as it was.
inline void expectRefusalChangesNothing(arraysim::Array &sim, const std::function<int()> &import,
                                        int code, const std::function<std::string()> &log) {
    sim.waitIdle();
    const Pages before = sim.storedPages();
    sim.clearRecords();
    EXPECT_EQ(import(), code) << log();
    sim.waitIdle();
    EXPECT_EQ(pageWrites(sim.dialogues(0)), 0u) << "nothing is written after a refusal";
    expectUnchanged(before, sim.storedPages());
}

// Comment lines of lists edited by hand that hold a byte an item line gives a
// meaning to: an inch mark (a double quote never closed), a quoted word with
// text after it, a NUL right before the line feed. Each ends in its line feed.
struct CommentLine {
    const char *what;
    std::string line;
};
inline std::vector<CommentLine> commentsWithQuotesOrNul() {
    return {{"an inch mark", "# a 3.5\" drive bay\n"},
            {"a quoted word and text after it", "# set \"Platform\" to AIX\n"},
            {"a NUL before the line feed", std::string("#c\0\n", 4)}};
}

// A change of a list: the first text from (one or more whole lines) becomes
// to, and a comment line goes right before it.
struct LineChange {
    std::string from;
    std::string to;
};

// original with each change made, comment (a whole line, "" none) put right
// before each changed text; a failure for a from the list does not hold.
inline std::string changedList(const std::string &original, const std::vector<LineChange> &changes,
                               const std::string &comment) {
    std::string text = original;
    for (const LineChange &change : changes) {
        const std::size_t at = text.find(change.from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the list: " << change.from;
            continue;
        }
        text.replace(at, change.from.size(), comment + change.to);
    }
    return text;
}

// Each edit alone makes original a list that importText refuses with code,
// writing no page and leaving every page as it was.
inline void expectEachEditRefused(arraysim::Array &sim,
                                  const std::function<int(const std::string &)> &importText,
                                  const std::string &original, const std::vector<LineChange> &edits,
                                  int code, const std::function<std::string()> &log) {
    for (std::size_t k = 0; k < edits.size(); ++k) {
        SCOPED_TRACE("edit " + std::to_string(k) + " of " + edits[k].from);
        const std::string text = changedList(original, {edits[k]}, "");
        expectRefusalChangesNothing(
            sim, [&] { return importText(text); }, code, log);
    }
}

// A list made from the changed list (changedList, no comment) in some other
// way that must not matter to the reader: what sets it apart, and its text.
struct ListVariant {
    std::string what;
    std::string text;
};

// Runs importText on original, then on the list with the changes, then on
// each variant, each of these from the array as original leaves it (original
// imported again before it): every list is taken (0), the changes reach the
// array, and each variant leaves the pages the changed list leaves (the
// write-only bits aside).
inline void expectVariantsLeaveTheChanges(arraysim::Array &sim,
                                          const std::function<int(const std::string &)> &importText,
                                          const std::string &original,
                                          const std::vector<LineChange> &changes,
                                          const std::vector<ListVariant> &variants,
                                          const std::function<std::string()> &log,
                                          const std::vector<WriteOnly> &writeOnly) {
    const auto imported = [&](const std::string &text, const char *which) {
        sim.waitIdle();
        EXPECT_EQ(importText(text), 0) << which << "\n" << log();
        sim.waitIdle();
        return sim.storedPages();
    };
    const Pages asListed = imported(original, "the original list");
    const Pages withChanges = imported(changedList(original, changes, ""), "the changed list");
    EXPECT_TRUE(withChanges != asListed) << "the changes leave the array as the original list";
    for (const ListVariant &variant : variants) {
        SCOPED_TRACE(variant.what);
        imported(original, "the original list, again");
        const Pages after = imported(variant.text, "the variant of the changed list");
        EXPECT_TRUE(after != asListed) << "the changes are lost";
        expectUnchanged(withChanges, after, writeOnly);
    }
}

// Comment lines are passed over whole, whatever bytes they hold, and only
// they: expectVariantsLeaveTheChanges over the changed list with c.line right
// before each changed text, for each c of commentsWithQuotesOrNul.
inline void expectCommentsChangeNothing(arraysim::Array &sim,
                                        const std::function<int(const std::string &)> &importText,
                                        const std::string &original,
                                        const std::vector<LineChange> &changes,
                                        const std::function<std::string()> &log,
                                        const std::vector<WriteOnly> &writeOnly = {}) {
    std::vector<ListVariant> variants;
    for (const CommentLine &comment : commentsWithQuotesOrNul())
        variants.push_back({std::string("a comment with ") + comment.what,
                            changedList(original, changes, comment.line)});
    expectVariantsLeaveTheChanges(sim, importText, original, changes, variants, log, writeOnly);
}

// text (whole lines) with each line's indentation made n blanks.
inline std::string indentedBy(const std::string &text, std::size_t n) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::size_t start = std::min(text.find_first_not_of(' ', at), end);
        out.append(n, ' ');
        out.append(text, start, end - start);
        at = end;
    }
    return out;
}

// A line is its tokens joined by single blanks, however many blanks stand
// before and between them and wherever the file's 256-byte pieces cut them:
// expectVariantsLeaveTheChanges over the changed list with a comment (plain,
// and one holding a double quote never closed) indented by 255, 256, 300 and
// 1,000 blanks right before each changed text, and over the changed list
// whose changed lines are indented by 250, 255, 256 and 300 blanks. So a
// comment's '#' is the last byte of a piece (255) or comes after a piece of
// blanks alone (256 and on), and an item line's first word runs across a
// piece's end (250 for a word of more than six characters, 255) or comes
// after a piece of blanks alone (256, 300).
inline void expectIndentationChangesNothing(
    arraysim::Array &sim, const std::function<int(const std::string &)> &importText,
    const std::string &original, const std::vector<LineChange> &changes,
    const std::function<std::string()> &log, const std::vector<WriteOnly> &writeOnly = {}) {
    const CommentLine comments[] = {{"a comment", "# changed by hand\n"},
                                    {"a comment with an inch mark", "# a 3.5\" drive bay\n"}};
    std::vector<ListVariant> variants;
    for (const CommentLine &comment : comments)
        for (const std::size_t n :
             {std::size_t{255}, std::size_t{256}, std::size_t{300}, std::size_t{1000}})
            variants.push_back({std::string(comment.what) + " indented by " + std::to_string(n),
                                changedList(original, changes, indentedBy(comment.line, n))});
    for (const std::size_t n :
         {std::size_t{250}, std::size_t{255}, std::size_t{256}, std::size_t{300}}) {
        std::vector<LineChange> indented = changes;
        for (LineChange &change : indented)
            change.to = indentedBy(change.to, n);
        variants.push_back({"the changed lines indented by " + std::to_string(n),
                            changedList(original, indented, "")});
    }
    expectVariantsLeaveTheChanges(sim, importText, original, changes, variants, log, writeOnly);
}

}  // namespace readback

#endif

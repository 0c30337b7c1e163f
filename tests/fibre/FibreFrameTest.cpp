// The frame of the seven functions: the entry line with the argument words
// in declaration order, the error of an unregistered unit and the exit line.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/fibre/FibreArray.h"

namespace {

using namespace fibretest;
using hosttest::word;

using FibreFrameTest = FibreArrayTest;

// Each of the seven calls names the unregistered unit "nosuch", so each must fail with code 4 and
// log exactly an entry, a return and an exit line without reaching the array.
TEST_F(FibreFrameTest, EntryAndExitLines) {
    start("QV700");
    // These buffers are only passed along, so their addresses show up as argument words in the
    // entry line.
    std::unique_ptr<FibreInformation[]> fibre(new FibreInformation[2]);
    std::unique_ptr<WWNInformation> wwn(new WWNInformation);
    std::unique_ptr<WWNHGInformation> hg(new WWNHGInformation);
    std::unique_ptr<FibreInformationPermission[]> entries(new FibreInformationPermission[128]);
    int count = 0;
    QVSessionInfo session;
    std::memset(&session, 0, sizeof session);
    const char *unit = "nosuch";
    const char *file = "hp.txt";
    struct Row {
        const char *name;
        std::vector<std::string> words;
        std::function<int()> call;
    };
    // Each row pairs a function name with the words its entry line should list, in declaration
    // order, and a call that passes those same arguments.
    const Row rows[] = {
        {"QV_GetFibreInformation",
         {word(unit), word(&session), word(&fibre[0]), word(&fibre[1])},
         [&] { return QV_GetFibreInformation(unit, &session, &fibre[0], &fibre[1]); }},
        {"QV_SetFibreInformation",
         {word(unit), word(&session), word(&fibre[0]), word(&fibre[1])},
         [&] { return QV_SetFibreInformation(unit, &session, &fibre[0], &fibre[1]); }},
        {"QV_FibreInfoPermissionImport",
         {word(unit), word(file), word(1), word(3), word(&count), word(entries.get())},
         [&] { return QV_FibreInfoPermissionImport(unit, file, 1, 3, &count, entries.get()); }},
        {"QV_GetWWNInformation",
         {word(unit), word(wwn.get())},
         [&] { return QV_GetWWNInformation(unit, wwn.get()); }},
        {"QV_SetWWNInformation",
         {word(unit), word(wwn.get())},
         [&] { return QV_SetWWNInformation(unit, wwn.get()); }},
        {"QV_GetWWNHGInformation",
         {word(unit), word(&session), word(hg.get())},
         [&] { return QV_GetWWNHGInformation(unit, &session, hg.get()); }},
        {"QV_SetWWNHGInformation",
         {word(unit), word(&session), word(hg.get())},
         [&] { return QV_SetWWNHGInformation(unit, &session, hg.get()); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        forgetLog();
        EXPECT_EQ(row.call(), 4);
        const std::vector<std::string> lines = newLogLines();
        // The three lines are the entry, the return code and the exit.
        ASSERT_EQ(lines.size(), 3u);
        std::string words;
        for (const std::string &w : row.words) {
            words += " " + w;
        }
        // rfind at position 0 checks that the line begins with the name set off by spaces.
        EXPECT_EQ(lines[0].rfind(" " + std::string(row.name) + " ", 0), 0u) << lines[0];
        // The words are joined with leading spaces, and the trailing space makes the last word end
        // there, so a longer word cannot match.
        EXPECT_NE(lines[0].find("Execute" + words + " "), std::string::npos) << lines[0];
        // The code is logged as eight hex digits, so 4 appears as 0x00000004.
        EXPECT_NE(lines[1].find(" < Return = 0x00000004 >: "), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find(std::string(row.name) + " "), std::string::npos);
        EXPECT_NE(lines[2].find("Exit    0x00000004"), std::string::npos) << lines[2];
    }
    // Zero exchanges on either controller means no call sent a command to the array.
    EXPECT_EQ(exchanges(), 0u);
}

}  // namespace

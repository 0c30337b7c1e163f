// QV_CreateTraceFile, QV_CreateTraceFile2 and QV_GetTraceText against the
// simulated RE500: the requests of pages F8, F3 and F2 byte for byte, the
// files they write, the model refusals and the replies the bounds refuse.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "features/status/ControllerTrace.h"
#include "tests/status/TraceTestFixture.h"

namespace {

using namespace tracetest;
using tracetest::Bytes;  // not the library's ::Bytes

class ControllerTraceTest : public TraceTest {
  protected:
    // Page F8 in three pieces: piece n carries data[n]; byte 14 bit 7 set on
    // the first two.
    void serveThreePieces() {
        serve(0xF8, [](int, const Bytes &request) {
            const int n = request[8] << 8 | request[9];
            static const char *const data[] = {"A0 A1 A2", "B0 B1", "C0 C1 C2 C3"};
            return pieceReply(0xF8, hex(data[n < 3 ? n : 2]), n < 2);
        });
    }
};

// Piece sizes by connection and the pauses of trace kinds 254 and 255 over LAN:
// every request asks the piece size of its connection; the file holds the
// data of every reply, in order, with nothing between.
TEST_F(ControllerTraceTest, TraceDumpPiecesByConnection) {
    struct Case {
        const char *name;
        bool serial;
        int kind;
        const char *request;  // piece n: its bytes 8-9 replaced
        std::vector<int> pauses;
    };
    const Case cases[] = {
        {"LAN, kind 255", false, 255, "F8 00 00 08 05 FF 7D 00 %s 00 80", {2, 2}},
        {"LAN, kind 254", false, 254, "F8 00 00 08 05 FE 7D 00 %s 00 80", {2, 2}},
        {"LAN, kind 3", false, 3, "F8 00 00 08 05 03 7D 00 %s 00 80", {}},
        {"serial, kind 255", true, 255, "F8 00 00 08 05 FF 04 00 %s 00 80", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PauseRecorder pauses;
        if (c.serial)
            startSerial("RE500");
        else
            startRegistered("RE500");
        clearRequests();
        serveThreePieces();
        const std::string path = file("trace.bin");
        ASSERT_EQ(QV_CreateTraceFile("array1", 5, c.kind, 1, path.c_str()), 0) << apilog();
        EXPECT_EQ(toHex(fileBytes(path)), "A0 A1 A2 B0 B1 C0 C1 C2 C3");
        std::vector<std::string> expect;
        for (const char *n : {"00 00", "00 01", "00 02"}) {
            char text[64];
            std::snprintf(text, sizeof text, c.request, n);
            expect.push_back(text);
        }
        EXPECT_EQ(requests(0xF8), expect);
        EXPECT_EQ(pauses.pauses(), c.pauses);
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

TEST_F(ControllerTraceTest, AFirstReplyWithoutTheFlagIsTheWholeFile) {
    startRegistered("RE500");
    serve(0xF8, [](int, const Bytes &) { return pieceReply(0xF8, hex("11 22 33 44 55"), false); });
    const std::string path = file("trace.bin");
    ASSERT_EQ(QV_CreateTraceFile("array1", 0, 7, 0, path.c_str()), 0) << apilog();
    EXPECT_EQ(toHex(fileBytes(path)), "11 22 33 44 55");
    EXPECT_EQ(requests(0xF8), std::vector<std::string>{"F8 00 00 08 00 07 7D 00 00 00 00 00"});
}

// A 70,000-byte area goes in pieces of 32,512, 32,512 and 4,976 bytes, each
// request asking one byte more; the file is the memory from the area's first
// address on.
TEST_F(ControllerTraceTest, TraceAreaInPiecesOfAtMost32512Bytes) {
    startRegistered("RE500");
    serve(0xF3, [](int, const Bytes &) {
        return hex(
            "F3 00 00 34 00000000 00000000 00000000 00000000 00000000 00000000"
            "00000000 00000000 00000000 00000000 00000000 00123400 00011170");
    });
    serve(0xF2, [](int, const Bytes &request) {
        const unsigned address = request[4] << 24 | request[5] << 16 | request[6] << 8 | request[7];
        const unsigned count = request[8] << 8 | request[9];
        Bytes reply = {0xF2, 0, static_cast<std::uint8_t>(count >> 8),
                       static_cast<std::uint8_t>(count)};
        const Bytes memory = pattern(count, address);
        reply.insert(reply.end(), memory.begin(), memory.end());
        return reply;
    });
    const std::string path = file("area.bin");
    ASSERT_EQ(QV_CreateTraceFile2("array1", 0, path.c_str()), 0) << apilog();
    EXPECT_EQ(requests(0xF3), std::vector<std::string>{"F3 00 00 00"});
    const std::vector<std::string> expect = {
        "F2 00 00 06 00 12 34 00 7F 01",  // 32,512 + 1 at 0x123400
        "F2 00 00 06 00 12 B3 00 7F 01",  // at 0x123400 + 32,512
        "F2 00 00 06 00 13 32 00 13 71",  // 4,976 + 1 at 0x123400 + 65,024
    };
    EXPECT_EQ(requests(0xF2), expect);
    EXPECT_EQ(fileBytes(path), pattern(70000, 0x00));  // memory byte = low byte of its address
}

TEST_F(ControllerTraceTest, AnotherAreaSelectWritesAnEmptyFile) {
    startRegistered("RE500");
    serve(0xF3, [](int, const Bytes &) { return cat(hex("F3 00 00 34"), Bytes(52, 0x11)); });
    const std::string path = file("area.bin");
    ASSERT_TRUE(testsupport::writeFile(path, "earlier content"));
    ASSERT_EQ(QV_CreateTraceFile2("array1", 1, path.c_str()), 0) << apilog();
    EXPECT_TRUE(testsupport::fileExists(path));
    EXPECT_EQ(testsupport::readFile(path), "");
    EXPECT_EQ(requests(0xF3).size(), 1u);
    EXPECT_TRUE(requests(0xF2).empty());
    EXPECT_FALSE(testsupport::fileExists(path + ".tracebackup"));
}

// QV_GetTraceText refuses every model and touches neither buffer nor files.
TEST_F(ControllerTraceTest, TraceTextIsRefusedOnEveryModel) {
    struct Case {
        const char *model;
        int rc;
    };
    for (const Case &c : {Case{"RE500", 257}, Case{"QV600", 279}, Case{"QV700", 279}}) {
        SCOPED_TRACE(c.model);
        startRegistered(c.model);
        clear();
        std::vector<char> text(144000, 'x');
        EXPECT_EQ(QV_GetTraceText("array1", 0, 27, 0, text.data()), c.rc);
        EXPECT_EQ(std::string(text.begin(), text.end()), std::string(144000, 'x'));
        EXPECT_EQ(commandCount(), 0u);
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// Refusals before any exchange: arguments the request cannot carry, a null
// path, the later models. Nothing is sent and no file appears.
TEST_F(ControllerTraceTest, RefusalsSendNothing) {
    startRegistered("QV600");
    const std::string path = file("trace.bin");
    struct Case {
        int area, kind, controller;
        const char *path;
        int rc;
        const char *message;
    };
    const Case cases[] = {
        {0, 27, 0, nullptr, 258, "Invalid Parameter : path = NULL"},
        {256, 27, 0, path.c_str(), 258, "Invalid Parameter : acquire_area = 256"},
        {0, -1, 0, path.c_str(), 258, "Invalid Parameter : trace_kind = -1"},
        {0, 27, 2, path.c_str(), 258, "Invalid Parameter : controller = 2"},
        {0, 27, 0, path.c_str(), 279, "Unsupported Device : device = 3"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QV_CreateTraceFile("array1", c.area, c.kind, c.controller, c.path), c.rc);
        EXPECT_TRUE(logged(c.message)) << c.message;
    }
    EXPECT_EQ(QV_CreateTraceFile2("array1", 0, path.c_str()), 279);
    EXPECT_EQ(QV_CreateTraceFile2("array1", 0, nullptr), 258);
    EXPECT_EQ(commandCount(), 0u);
    EXPECT_FALSE(testsupport::fileExists(path));
}

// The frame: entry line with the argument words, the error line, the exit line.
TEST_F(ControllerTraceTest, LogLinesOfARefusal) {
    startRegistered("RE500");
    const char *name = "array1";
    EXPECT_EQ(QV_CreateTraceFile(name, 1, 300, 0, nullptr), 258);
    EXPECT_EQ(QV_CreateTraceFile2(name, 4, nullptr), 258);
    const std::vector<std::string> expect = {
        " QV_CreateTraceFile        Execute " + word(name) +
            " 0x00000001 0x0000012C 0x00000000 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : path = NULL",
        " QV_CreateTraceFile        Exit    0x00000102",
        " QV_CreateTraceFile2       Execute " + word(name) + " 0x00000004 0x00000000 ",
        " < Return = 0x00000102 >: Invalid Parameter : path = NULL",
        " QV_CreateTraceFile2       Exit    0x00000102",
    };
    std::vector<std::string> lines = apilogLines();
    ASSERT_GE(lines.size(), expect.size());
    lines.erase(lines.begin(), lines.end() - static_cast<long>(expect.size()));
    EXPECT_EQ(lines, expect);
}

// Hostile replies: each bound ends the call with its code and the file that
// was there before stays as it was.
TEST_F(ControllerTraceTest, HostileRepliesLeaveTheEarlierFile) {
    struct Case {
        const char *name;
        bool area;  // QV_CreateTraceFile2, else QV_CreateTraceFile
        std::function<Bytes(int, const Bytes &)> f8, f3, f2;
        int rc;
    };
    const auto areaOf = [](const char *lengthWord) {
        return [lengthWord](int, const Bytes &) {
            return hex(std::string("F3 00 00 34 ") + std::string(44 * 2, '0') + " 00400000 " +
                       lengthWord);
        };
    };
    const auto memory = [](std::size_t less) {
        return [less](int, const Bytes &request) {
            const unsigned count = request[8] << 8 | request[9];
            Bytes reply = {0xF2, 0, 0, 0};
            reply.resize(4 + count - less, 0x5A);
            return reply;
        };
    };
    const Case cases[] = {
        {"F8 reply shorter than its header", false,
         [](int, const Bytes &) { return hex("F8 00 00 0A 00 00 00 00 00 00 00 00 00 00"); },
         nullptr, nullptr, 0x40000},
        {"F8 without any reply", false, [](int, const Bytes &) { return Bytes(); }, nullptr,
         nullptr, 0x40000},
        {"F8 error after a piece", false,
         [](int, const Bytes &request) {
             return request[9] == 0 ? pieceReply(0xF8, hex("01 02"), true) : hex("F8");
         },
         nullptr, nullptr, 0x40000},
        {"F3 reply of another page", true, nullptr,
         [](int, const Bytes &) { return hex("E3 00 00 00"); }, nullptr, 0x40000},
        {"F3 too short for the length word", true, nullptr,
         [](int, const Bytes &) { return hex("F3 00 00 04 00 00 00 00"); }, nullptr, 0x40000},
        {"area of more than 65,536 pieces", true, nullptr, areaOf("7F 00 01 01"), memory(0),
         0x40000},
        {"F2 reply one byte short of its piece", true, nullptr, areaOf("00 00 90 00"), memory(2),
         0x40000},
        {"F2 without any reply", true, nullptr, areaOf("00 00 90 00"),
         [](int, const Bytes &) { return Bytes(); }, 0x40000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRegistered("RE500");
        if (c.f8)
            serve(0xF8, c.f8);
        if (c.f3)
            serve(0xF3, c.f3);
        if (c.f2)
            serve(0xF2, c.f2);
        const std::string path = file("trace.bin");
        ASSERT_TRUE(testsupport::writeFile(path, "the earlier trace"));
        const int rc = c.area ? QV_CreateTraceFile2("array1", 0, path.c_str())
                              : QV_CreateTraceFile("array1", 0, 1, 0, path.c_str());
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(testsupport::readFile(path), "the earlier trace");
        EXPECT_FALSE(testsupport::fileExists(path + ".tracebackup"));
        sim_.stop();
        ASSERT_EQ(QV_UnitDelete("array1"), 0);
    }
}

// A path that cannot be written: 260, and nothing else changes.
TEST_F(ControllerTraceTest, UnwritablePathIs260) {
    startRegistered("RE500");
    serveThreePieces();
    const std::string dir = file("no-such-dir") + "/trace.bin";
    EXPECT_EQ(QV_CreateTraceFile("array1", 0, 1, 0, dir.c_str()), 260);
    // A symbolic link at the path is moved aside and put back, never followed.
    const std::string target = file("target.bin");
    ASSERT_TRUE(testsupport::writeFile(target, "target"));
    const std::string link = file("link.bin");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(QV_CreateTraceFile("array1", 0, 1, 0, link.c_str()), 0);
    EXPECT_EQ(testsupport::readFile(target), "target");
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

}  // namespace

// Diagnostic pages F0, F2, F3, F6, F8 and FC end to end: each request sent
// through Unit::diagnostic to a simulated array of each model, the reply made
// into the page class of that model and read through its accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "pages/DiagParamF0.h"
#include "pages/DiagParamF2.h"
#include "pages/DiagParamF3.h"
#include "pages/DiagParamF6.h"
#include "pages/DiagParamF8.h"
#include "pages/DiagParamFC.h"
#include "tests/pagewire/DiagParamExchange.h"

using pagewire::DiagExchange;

namespace {

// One test parameter: the model profile and revision to start, plus what the F2 directory head of
// that model must yield (its class, hashTop and blockSize).
struct Model {
    const char *name;
    const char *revision;      // "" the profile's own
    const std::type_info *f2;  // the F2 class of the model
    int hashTop;
    int blockSize;
};

// ZI400 appears twice because its revision selects the F2 class and the hash-top value. QV600 and
// QV700 expect the RE500 class.
const Model kModels[] = {
    {"VU350", "", &typeid(DiagParamF2VU350), 8320, 112},
    {"ZI400", "0410/A", &typeid(DiagParamF2ZI400), 11520, 128},
    {"ZI400", "0456/A", &typeid(DiagParamF2ZI400x4x4), 11648, 128},
    {"RE500", "", &typeid(DiagParamF2RE500), 11648, 128},
    {"QV600", "", &typeid(DiagParamF2RE500), 11648, 128},
    {"QV700", "", &typeid(DiagParamF2RE500), 11648, 128},
};

class DiagParamWireTest : public pagewire::DiagWireTest,
                          public ::testing::WithParamInterface<Model> {};

// The drive pass-through: the drive of the request comes back with its
// INQUIRY data where the model puts it.
TEST_P(DiagParamWireTest, F0DriveInquiry) {
    start(GetParam().name, GetParam().revision);
    // The unit's QV type picks the F0 form and, further down, the expected request length.
    const int form = unit_->getQVType();
    std::string vendor;
    int port = -1, row = -1, status = -1;
    DiagExchange x(
        0xF0, [form](int, const char *) { return DiagParamF0::createDiagParamF0(form, 1, 5); },
        [&](DiagParam &p) {
            auto *f0 = dynamic_cast<DiagParamF0 *>(&p);
            ASSERT_NE(f0, nullptr);
            port = f0->getDrivePort();
            row = f0->getDriveRow();
            status = f0->getStatusByteCode();
            // The transfer data is held in a unique_ptr, so the test deletes it.
            std::unique_ptr<Bytes> inquiry(f0->getTransferData());
            ASSERT_NE(inquiry, nullptr);
            EXPECT_EQ(inquiry->getLength(), 36);
            // Nine bytes hold the 8-byte INQUIRY vendor field (bytes 8 to 15) plus a terminating
            // zero, so text can be assigned as a C string.
            char text[9] = {};
            inquiry->getNByte(8, 8, text);
            vendor = text;
        });
    ASSERT_EQ(run(x), 0);
    EXPECT_EQ(*x.type, typeid(DiagParamF0));
    EXPECT_EQ(port, 1);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vendor, "SIMDRIVE");
    const std::string sent = requests().at(0);
    // The hex text has three characters per byte less the trailing space. For form 2 that is 32 *
    // 3 - 1 = 95; otherwise 16 * 3 - 1 = 47.
    EXPECT_EQ(sent.size(), form == 2 ? 32u * 3 - 1 : 16u * 3 - 1) << sent;
}

// The pinned-data counter's sequence: page F3 for the area, page F2 for the
// directory head, page F2 again for the segment directory.
TEST_P(DiagParamWireTest, F3ThenF2ReadThePinnedDataDirectory) {
    const Model &m = GetParam();
    start(m.name, m.revision);
    int pin = -1, vrsLength = -1;
    DiagExchange areas(
        0xF3, [](int, const char *) { return DiagParamF3::createDiagParamF3(); },
        [&](DiagParam &p) {
            auto *f3 = dynamic_cast<DiagParamF3 *>(&p);
            ASSERT_NE(f3, nullptr);
            pin = f3->getPINAddress();
            vrsLength = f3->getVRSLength();
        });
    ASSERT_EQ(run(areas), 0);
    // Both values come from the simulated profile's F3 handler and are the same for every model.
    EXPECT_EQ(pin, 0x00200000);
    EXPECT_EQ(vrsLength, 0x1000);

    int hashTop = -1, blockSize = -1, hashEntry = -1, segments = -1;
    DiagExchange head(
        0xF2,
        [pin](int, const char *) {
            // The head is read from the PIN address at the length kHashTopMax, whatever the model.
            return DiagParamF2::createDiagParamF2(static_cast<unsigned long>(pin),
                                                  DiagParamF2::kHashTopMax);
        },
        [&](DiagParam &p) {
            auto *f2 = dynamic_cast<DiagParamF2 *>(&p);
            ASSERT_NE(f2, nullptr);
            hashTop = f2->getHashTop();
            blockSize = f2->getBlockSize();
            hashEntry = f2->getHashEntry();
            segments = f2->getSegmentCount();
        });
    ASSERT_EQ(run(head), 0);
    EXPECT_EQ(*head.type, *m.f2);
    EXPECT_EQ(hashTop, m.hashTop);
    EXPECT_EQ(blockSize, m.blockSize);
    EXPECT_EQ(hashEntry, 2);
    EXPECT_EQ(segments, 3);

    // The segment directory follows the 4-byte hash entries and the hash top. For VU350 that is
    // 0x200000 + 4 * 2 + 8320; for RE500 it is 0x200000 + 8 + 11648.
    const unsigned long directory = static_cast<unsigned long>(pin) + 4 * hashEntry + hashTop;
    int blocks = -1;
    int vdev[3] = {-1, -1, -1}, qStatus[3] = {-1, -1, -1};
    DiagExchange segs(
        0xF2,
        [&](int, const char *) {
            // The read covers exactly the segments reported by the head, for example 3 * 112 = 336
            // bytes on VU350 or 3 * 128 = 384 on later models.
            return DiagParamF2::createDiagParamF2(directory, segments * blockSize);
        },
        [&](DiagParam &p) {
            auto *f2 = dynamic_cast<DiagParamF2 *>(&p);
            ASSERT_NE(f2, nullptr);
            blocks = f2->getBlockCount();
            for (int i = 0; i < 3; ++i) {
                vdev[i] = f2->getVdev(i);
                qStatus[i] = f2->getQStatus(i);
            }
        });
    ASSERT_EQ(run(segs), 0);
    EXPECT_EQ(blocks, 3);
    // The profile numbers segment i as vdev i + 1 with queue status 0x10 + i.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vdev[i], i + 1) << i;
        EXPECT_EQ(qStatus[i], 0x10 + i) << i;
    }
}

// Dump and web trace pieces report whether more follow; the floppy test its
// status and its 47 bytes.
TEST_P(DiagParamWireTest, F6F8AndFC) {
    start(GetParam().name, GetParam().revision);
    int f6Size = -1, f6More = -1;
    DiagExchange dump(
        0xF6, [](int, const char *) { return DiagParamF6::createDiagParamF6(1, 0, 16); },
        [&](DiagParam &p) {
            ASSERT_NE(dynamic_cast<DiagParamF6 *>(&p), nullptr);
            f6Size = p.getSize();
            // The top bit of byte 14 is the more-follows flag of the dump piece.
            f6More = p.getBytes()->get(14) >> 7;
        });
    ASSERT_EQ(run(dump), 0);
    EXPECT_EQ(f6Size, 32);
    EXPECT_EQ(f6More, 1);

    // Only the first piece and the last of the three 1024-byte pieces are asked for.
    for (int piece : {0, 2}) {
        int end = -1;
        DiagExchange trace(
            0xF8,
            [piece](int, const char *) {
                return DiagParamF8::createDiagParamF8(1, 2, 1024, piece, 1);
            },
            [&](DiagParam &p) {
                auto *f8 = dynamic_cast<DiagParamF8 *>(&p);
                ASSERT_NE(f8, nullptr);
                end = f8->getEnd();
            });
        ASSERT_EQ(run(trace), 0);
        EXPECT_EQ(end, piece == 0 ? 1 : 0) << piece;  // 2,500 bytes: pieces 0-2
    }

    int status = -1, copied = -1;
    // The buffer holds kAllDataSize bytes; the checks of all[0] and all[46] need at least 47.
    unsigned char all[DiagParamFC::kAllDataSize] = {};
    DiagExchange floppy(
        0xFC, [](int, const char *) { return DiagParamFC::create(); },
        [&](DiagParam &p) {
            auto *fc = dynamic_cast<DiagParamFC *>(&p);
            ASSERT_NE(fc, nullptr);
            status = fc->getFDStatus();
            copied = fc->getAllData(reinterpret_cast<char *>(all));
        });
    ASSERT_EQ(run(floppy), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(all[0], 0xFC);
    EXPECT_EQ(all[46], 46);

    // The start clears the recorded commands, so this list holds only this test's four requests:
    // F6, F8 piece 0, F8 piece 2, FC. sent[1] is not checked.
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "F6 00 00 06 00 10 00 00 00 80");
    // The arguments 1, 2 appear as bytes 4 and 5, the length 1024 as 04 00, and the piece 2 at
    // byte 9.
    EXPECT_EQ(sent[2], "F8 00 00 08 01 02 04 00 00 02 00 80");
    EXPECT_EQ(sent[3], "FC 00 00 0C 01 00 00 00 00 00 00 00 00 00 00 00");
}

// Test names append the revision when one is given and replace every non-alphanumeric character
// with '_', for example ZI400_0410_A.
INSTANTIATE_TEST_SUITE_P(Models, DiagParamWireTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<Model> &info) {
                             std::string n = info.param.name;
                             if (*info.param.revision != '\0') {
                                 n += std::string("_") + info.param.revision;
                             }
                             for (char &c : n) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return n;
                         });

}  // namespace

namespace {

// A test's own answer replaces the profile's handler of that page.
class DiagParamWireOverrideTest : public pagewire::DiagWireTest {};

TEST_F(DiagParamWireOverrideTest, FixedAnswerReplacesTheProfilesPage) {
    start("QV600");
    // The fixed reply replaces the profile's F3 handler for the rest of the test.
    sim_->setDiagnosticResult(0xF3,
                              arraysim::hex("F3 00 00 0C 00 00 00 00 00 00 12 34 00 00 00 05"));
    int pin = -1, pinLength = -1;
    DiagExchange x(
        0xF3, [](int, const char *) { return DiagParamF3::createDiagParamF3(); },
        [&](DiagParam &p) {
            auto *f3 = dynamic_cast<DiagParamF3 *>(&p);
            ASSERT_NE(f3, nullptr);
            pin = f3->getPINAddress();
            pinLength = f3->getPINLength();
        });
    ASSERT_EQ(run(x), 0);
    // The 12 34 and 00 00 00 05 of the fixed reply come back unchanged, which shows the profile's
    // own PIN address 0x00200000 was not used.
    EXPECT_EQ(pin, 0x1234);
    EXPECT_EQ(pinLength, 5);
}

}  // namespace

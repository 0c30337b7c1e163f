// Every command block the library sends, checked byte for byte in the frames the
// simulated controller recorded: one row per command form, with the expected CDB
// of each dialogue written out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/param/DiagParam.h"
#include "core/param/ModeParam.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPDiagnostic.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPModeSense.h"
#include "pages/ModeParam0A.h"
#include "tests/commands/CommandsTestUtil.h"

using arraysim::hex;
using arraysim::toHex;
using cmdtest::bytesOf;
using cmdtest::CommandTest;
using cmdtest::hexOf;
using cmdtest::norm;
using cmdtest::pattern;

namespace {

// Objects an operation borrows (pages, data) live here until the test ends.
struct Keep {
    // Checks the CDB of each SVP command the library sends against the frames a simulated array
    // records. cases() builds a table of CdbCase rows. Each row holds a factory for the operation,
    // the expected CDB of every dialogue in order, and chained setters for the model, tuning text,
    // array preparation, LUN and expected result. The parameterized test takes row GetParam(),
    // calls setUpArray with it, runs the operation, and compares each recorded dialogue's CDB, LUN
    // and CDB length. Two further fixture tests cover the target-status exchange and page F8 over
    // the serial line.
    std::vector<std::unique_ptr<ModeParam>> pages;
    std::vector<std::unique_ptr<Bytes>> data;
    // This stores the converted buffer and returns a raw pointer to it. Growing the vector moves
    // only the unique_ptrs, so earlier pointers stay valid while the Keep lives.
    Bytes *bytes(const arraysim::Bytes &v) {
        data.emplace_back(bytesOf(v));
        return data.back().get();
    }
};

// A group-2 page block: 16-byte header, then a body whose byte 0 is the page
// code, bytes 1-2 the page length and byte 3 the subpage.
arraysim::Bytes group2Block(std::uint8_t page, std::uint8_t sub, size_t bodySize) {
    arraysim::Bytes body = pattern(bodySize, page);
    body[0] = page;
    // The page length counts the body after byte 2. For bodySize 64 it is 61, so bytes 1-2 are 00
    // 3D.
    body[1] = static_cast<std::uint8_t>((bodySize - 3) >> 8);
    body[2] = static_cast<std::uint8_t>(bodySize - 3);
    body[3] = sub;
    return arraysim::modeReply10(body);
}

// The page is created from a full group-2 block and owned by k.pages; the caller gets a borrowed
// pointer.
ModeParam *group2Page(Keep &k, std::uint8_t page, std::uint8_t sub, size_t bodySize) {
    k.pages.emplace_back(
        ModeParam2Base::createModeParam2Base(bytesOf(group2Block(page, sub, bodySize)), "0600A0"));
    return k.pages.back().get();
}

DiagParam *diagPage(std::uint8_t code, size_t size, std::uint8_t byte4 = 0) {
    arraysim::Bytes b = pattern(size, code);
    b[0] = code;
    b[1] = 0;
    // Bytes 2-3 carry size - 4 big-endian; size 16 gives 00 0C.
    b[2] = static_cast<std::uint8_t>((size - 4) >> 8);
    b[3] = static_cast<std::uint8_t>(size - 4);
    b[4] = byte4;
    return new DiagParam(bytesOf(b), "0600A0");
}

using MakeOp = std::function<SVPOperation *(Unit *, Keep &)>;
using Prepare = std::function<void(arraysim::Array &)>;

// Every row starts its operation with the LAN initiator.
const int kLan = SVPOperation::kInitiatorLan;

// One command form: the expected CDB bytes of each dialogue, in order, and what
// the unit, the tuning and the array need for it.
struct CdbCase {
    CdbCase(const char *n, std::vector<const char *> c, MakeOp m)
        : name(n), cdbs(std::move(c)), make(std::move(m)) {}
    // Each setter returns *this, so a row is configured by chaining calls after the constructor.
    CdbCase &model(int qv, int dev = 0) {
        qvType = qv;
        deviceType = dev;
        return *this;
    }
    CdbCase &tuning(const char *lines) {
        lanconf = lines;
        return *this;
    }
    CdbCase &with(Prepare p) {
        prepare = std::move(p);
        return *this;
    }
    // The lambda captures code, sub and reply by value, so the copy outlives the row that built
    // it.
    CdbCase &page(std::uint8_t code, std::uint8_t sub, arraysim::Bytes reply) {
        return with([code, sub, reply](arraysim::Array &a) { a.setPage(0, code, sub, reply); });
    }
    CdbCase &onLun(int n) {
        lun = n;
        return *this;
    }
    CdbCase &gives(int r) {
        result = r;
        return *this;
    }

    const char *name;
    std::vector<const char *> cdbs;
    MakeOp make;
    // By default a row uses model 3, device type 0, no tuning, LUN 0 and an expected result of 0.
    int qvType = 3;
    int deviceType = 0;
    const char *lanconf = "";
    Prepare prepare;
    int lun = 0;  // start request LUN
    int result = 0;
};

// The table is rebuilt on every call: by the test body, by the instantiation's range and by the
// name generator. Row order must therefore come out the same each time for GetParam() to index the
// intended row.
std::vector<CdbCase> cases() {
    std::vector<CdbCase> v;
    // MODE SENSE
    arraysim::Bytes body31 = pattern(20, 0x31);
    body31[0] = 0x31;
    v.push_back(CdbCase("ModeSense6", {"1A 00 31 00 FF 00 00 00 00 00"}, [](Unit *, Keep &) {
                    return SVPModeSense::createSVPModeSense(kLan, 0x31, 0);
                }).page(0x31, 0, arraysim::modeReply6(body31)));
    // The same request under model(3, 1) and model(2) gives different allocation lengths, FF F0
    // and 80 00.
    v.push_back(CdbCase("ModeSense10Page33QV600H", {"5A 00 33 00 00 00 00 FF F0 00"},
                        [](Unit *u, Keep &) {
                            return SVPModeSense::createSVPModeSense2(kLan, 0x33, 0, 0, 0, u, false);
                        })
                    .model(3, 1)
                    .page(0x33, 0, group2Block(0x33, 0, 64)));
    v.push_back(CdbCase("ModeSense10Page33RE500", {"5A 00 33 00 00 00 00 80 00 00"},
                        [](Unit *u, Keep &) {
                            return SVPModeSense::createSVPModeSense2(kLan, 0x33, 0, 0, 0, u, false);
                        })
                    .model(2)
                    .page(0x33, 0, group2Block(0x33, 0, 64)));
    v.push_back(
        CdbCase("ModeSense10Sub44QV600", {"5A 00 3E 44 00 00 00 FF F0 80"}, [](Unit *u, Keep &) {
            return SVPModeSense::createSVPModeSense2(kLan, 0x3E, 0, 1, 0x44, u, false);
        }).page(0x3E, 0x44, group2Block(0x3E, 0x44, 64)));
    // With SplitLength(Sense)=4096 the allocation length in bytes 7-8 becomes 10 00, which is
    // 4096.
    v.push_back(CdbCase("ModeSense10Sub85Split4096", {"5A 00 3E 85 00 00 00 10 00 80"},
                        [](Unit *u, Keep &) {
                            return SVPModeSense::createSVPModeSense2(kLan, 0x3E, 0, 1, 0x85, u,
                                                                     false);
                        })
                    .tuning("SplitLength(Sense)=4096\n")
                    .page(0x3E, 0x85, group2Block(0x3E, 0x85, 10000 - 16)));
    // After setCount(op, 2), byte 6 of the CDB shows the piece number 02.
    v.push_back(CdbCase("ModeSense10SplitPiece2", {"5A 00 3E 85 00 00 02 10 00 80"},
                        [](Unit *u, Keep &) {
                            SVPModeSense *op =
                                SVPModeSense::createSVPModeSense2(kLan, 0x3E, 0, 1, 0x85, u, false);
                            SVPModeSense::setCount(op, 2);
                            return op;
                        })
                    .tuning("SplitLength(Sense)=4096\n")
                    .page(0x3E, 0x85, group2Block(0x3E, 0x85, 10000 - 16)));
    v.push_back(CdbCase("ModeSenseVendorE1", {"E1 00 3E 16 00 00 00 00 00 00 00 FF FF FF 00 00"},
                        [](Unit *u, Keep &) {
                            return SVPModeSense::createSVPModeSense3(kLan, 0x3E, 0, 1, 0x16, u);
                        })
                    .model(4)
                    .page(0x3E, 0x16, group2Block(0x3E, 0x16, 64)));
    // The short read of 3E/42: allocation = the page size + 16 (80 + 16; QV700H
    // 144 + 16). The vendor CDB takes it in its 32-bit length, bytes 10-13; its
    // qualifier bytes 4-9 (filled here as the transfer driver does) are kept.
    v.push_back(
        CdbCase("ModeSense10Sub42Short", {"5A 00 3E 42 00 00 00 00 60 80"}, [](Unit *u, Keep &) {
            SVPModeSense *op = SVPModeSense::createSVPModeSense2(kLan, 0x3E, 0, 1, 0x42, u, false);
            op->setLength2(0x3E, 0x42, u);
            return op;
        }).page(0x3E, 0x42, group2Block(0x3E, 0x42, 64)));
    auto vendorShort42 = [](Unit *u, Keep &) {
        SVPModeSense *op = SVPModeSense::createSVPModeSense3(kLan, 0x3E, 0, 1, 0x42, u);
        for (int k = 0; k < 6; ++k) {
            op->getCDBBytes()->set(4 + k, static_cast<unsigned char>(0x11 + k));
        }
        op->setLength2(0x3E, 0x42, u);
        return op;
    };
    // Model (4, 0) puts 96 (00 00 00 60) in bytes 10-13, while model (4, 1) puts 160 (00 00 00
    // A0).
    v.push_back(CdbCase("ModeSenseVendorSub42ShortQV700",
                        {"E1 00 3E 42 11 12 13 14 15 16 00 00 00 60 00 00"}, vendorShort42)
                    .model(4, 0)
                    .page(0x3E, 0x42, group2Block(0x3E, 0x42, 144)));
    v.push_back(CdbCase("ModeSenseVendorSub42ShortQV700H",
                        {"E1 00 3E 42 11 12 13 14 15 16 00 00 00 A0 00 00"}, vendorShort42)
                    .model(4, 1)
                    .page(0x3E, 0x42, group2Block(0x3E, 0x42, 144)));
    // MODE SELECT
    v.push_back(CdbCase("ModeSelect6", {"15 11 00 00 14 00 00 00 00 00"}, [](Unit *, Keep &k) {
        arraysim::Bytes body = pattern(8, 0x0A);
        body[0] = 0x0A;
        body[1] = 6;
        k.pages.emplace_back(
            ModeParam0A::createModeParam0A(bytesOf(arraysim::modeReply6(body)), "0600A0"));
        return SVPModeSelect::createSVPModeSelect(kLan, k.pages.back().get(), 0);
    }));
    // The group-2 page is 300 bytes in all (body 284 plus the 16-byte header), so bytes 7-8 read
    // 01 2C.
    v.push_back(
        CdbCase("ModeSelect10Page33", {"55 11 00 00 00 00 00 01 2C 00"}, [](Unit *, Keep &k) {
            return SVPModeSelect::createSVPModeSelect(kLan, group2Page(k, 0x33, 0, 300 - 16), 0);
        }));
    // The LUN passed to createSVPModeSelect, 0x0123, must also be the LUN of the recorded
    // dialogue.
    v.push_back(
        CdbCase("ModeSelect10Page3E", {"55 11 00 00 00 00 00 01 2C 80"}, [](Unit *, Keep &k) {
            return SVPModeSelect::createSVPModeSelect(kLan, group2Page(k, 0x3E, 0x10, 300 - 16),
                                                      0x0123);
        }).onLun(0x0123));
    // A piece other than the first of a split write that the array never began:
    // the array refuses it, the CDB still shows the index.
    v.push_back(CdbCase("ModeSelectPiece", {"55 11 00 00 00 01 02 00 64 80"}, [](Unit *, Keep &k) {
                    return SVPModeSelect::createSVPModeSelect(kLan, k.bytes(pattern(100)), 0, 0x3E,
                                                              0x0102);
                }).gives(QV_CHECK_CONDITION(5, 0x24, 0)));
    // A 40-byte page gives parameter length 0x28 in byte 13 of the 16-byte E0 CDB.
    v.push_back(CdbCase("ModeSelectVendorE0", {"E0 00 3E 16 00 00 00 00 00 00 00 00 00 28 00 00"},
                        [](Unit *, Keep &k) {
                            return SVPModeSelect::createSVPModeSelect3(
                                kLan, group2Page(k, 0x3E, 0x16, 40 - 16), 0);
                        })
                    .model(4));
    // WRITE BUFFER
    v.push_back(
        CdbCase("WriteBufferReboot", {"3B 05 00 00 00 00 00 00 10 40"}, [](Unit *, Keep &k) {
            arraysim::Bytes cmd(16, 0);
            cmd[0] = 0x81;
            return SVPWriteBuffer::createSVPWriteBuffer(kLan, k.bytes(cmd), 0x40);
        }).model(4));
    // A 300-byte buffer gives 01 2C in bytes 7-8, and byte 9 reads C5.
    v.push_back(
        CdbCase("WriteBufferEnclosure", {"3B 04 00 00 00 00 00 01 2C C5"}, [](Unit *, Keep &k) {
            return SVPWriteBuffer::createSVPWriteBuffer_Enc(kLan, k.bytes(pattern(300)), 0x1C5);
        }));
    // SEND DIAGNOSTIC / RECEIVE DIAGNOSTIC RESULTS
    v.push_back(
        CdbCase("DiagnosticLinked",
                {"1D 10 00 00 10 01 00 00 00 00", "1C 00 00 7F E0 00 00 00 00 00"},
                [](Unit *, Keep &) {
                    return SVPDiagnostic::createSVPDiagnostic(kLan, 2, diagPage(0xF0, 16));
                })
            .onLun(2)
            .with([](arraysim::Array &a) { a.setDiagnosticResult(0xF0, pattern(40, 0xF0)); }));
    v.push_back(
        CdbCase("DiagnosticMemoryWrite", {"1D 10 00 00 18 00 00 00 00 00"}, [](Unit *, Keep &) {
            return SVPDiagnostic::createSVPDiagnostic(kLan, 0, diagPage(0xFD, 24, 0x01));
        }).with([](arraysim::Array &a) { a.setDiagnosticResult(0xFD, {}); }));
    // With the function flag set, createSVPDiagnostic_Send records only the 1D dialogue.
    v.push_back(CdbCase("DiagnosticSendAlone", {"1D 10 00 00 10 00 00 00 00 00"},
                        [](Unit *, Keep &) {
                            return SVPDiagnostic::createSVPDiagnostic_Send(kLan, 0,
                                                                           diagPage(0xF2, 16));
                        })
                    .model(4)
                    .with([](arraysim::Array &a) {
                        a.setFunctionFlags(0, arraysim::kFnNo38);
                        a.setDiagnosticResult(0xF2, pattern(20, 0xF2));
                    }));
    // Under the same flag, createSVPDiagnostic_Recv records only the 1C dialogue.
    v.push_back(CdbCase("DiagnosticRecvAlone", {"1C 00 00 7F E0 00 00 00 00 00"},
                        [](Unit *, Keep &) {
                            return SVPDiagnostic::createSVPDiagnostic_Recv(kLan, 0,
                                                                           diagPage(0xF8, 16));
                        })
                    .model(4)
                    .with([](arraysim::Array &a) { a.setFunctionFlags(0, arraysim::kFnNo38); }));
    // FORMAT UNIT, VERIFY, REQUEST SENSE, SYNCHRONIZE CACHE, TEST UNIT READY
    v.push_back(CdbCase("FormatUnitValue0", {"04 00 00 00 00 00 00 00 00 00"}, [](Unit *, Keep &) {
                    return SVPFormatUnit::createSVPFormatUnit(kLan, 5, 0);
                }).onLun(5));
    v.push_back(CdbCase("FormatUnitValue1", {"04 01 00 00 00 00 00 00 00 00"}, [](Unit *, Keep &) {
                    return SVPFormatUnit::createSVPFormatUnit(kLan, 5, 1);
                }).onLun(5));
    // The address 0x12345678 appears in bytes 2-5 and the count 0x0100 in bytes 7-8.
    v.push_back(CdbCase("Verify", {"2F 00 12 34 56 78 00 01 00 C0"}, [](Unit *, Keep &) {
                    return SVPVerify::createSVPVerify(kLan, 3, 0x12345678ul, 0x0100ul, 0xFF);
                }).onLun(3));
    v.push_back(CdbCase("RequestSense", {"03 00 00 00 40 00 00 00 00 00"},
                        [](Unit *, Keep &) { return SVPReqSense::createSVPReqSense(kLan, 0); }));
    v.push_back(CdbCase("SyncCacheUnit", {"35 00 00 00 00 00 00 00 00 40"},
                        [](Unit *, Keep &) { return SVPSyncCache::createSVPSyncCache(kLan); }));
    v.push_back(CdbCase("SyncCacheLU", {"35 00 00 00 00 00 00 00 00 00"}, [](Unit *, Keep &) {
                    return SVPSyncCache::createSVPSyncCache2(kLan, 7);
                }).onLun(7));
    v.push_back(CdbCase("TestUnitReady", {"00 00 00 00 00 00 00 00 00 00"}, [](Unit *, Keep &) {
                    return SVPTestUnitReady::createSVPTestUnitReady(kLan, 0);
                }).model(1));
    return v;
}

// The fixture parameter is an index into the rows of cases().
class CdbCatalogueTest : public CommandTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(CdbCatalogueTest, RecordedCdb) {
    // The row is copied out, because the vector cases() returns is a temporary.
    const CdbCase c = cases()[GetParam()];
    setUpArray(c.qvType, c.deviceType, c.lanconf);
    if (c.prepare) {
        c.prepare(*sim_);
    }
    Keep keep;
    // keep is declared before op, so op is destroyed first and the pages and buffers it points to
    // outlive it.
    std::unique_ptr<SVPOperation> op(c.make(unit_.get(), keep));
    EXPECT_EQ(run(op.get()), c.result);
    auto ds = dialogues();
    // The dialogue count is asserted before the loop so that c.cdbs[i] stays in range.
    ASSERT_EQ(ds.size(), c.cdbs.size());
    for (size_t i = 0; i < ds.size(); ++i) {
        EXPECT_EQ(toHex(ds[i].cdb), norm(c.cdbs[i])) << "dialogue " << i;
        EXPECT_EQ(ds[i].lun, c.lun);
        EXPECT_EQ(ds[i].cdbLength, ds[i].cdb.size());
    }
    // Google Test evaluates a streamed message only when the check fails, so front() runs only
    // when the list is non-empty.
    EXPECT_TRUE(sim_->violations(0).empty()) << sim_->violations(0).front();
}

// The name generator gives each instance its row name, so the names in cases() must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Commands, CdbCatalogueTest, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(cases()[info.param].name);
                         });

// The target-status exchange has no start request and no CDB: 41 00 00 04 00 00
// 00 00 out, the whole 0x42 frame kept.
TEST_F(CommandTest, TargetStatusExchange) {
    setUpArray(3);
    // The reply is 24 bytes, which is why the kept frame's header reads 42 00 00 18.
    sim_->setTargetStatus(0, hex("01 05 00 80 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11"
                                 "12 13"));
    std::unique_ptr<SVPTargetStatus> op(SVPTargetStatus::createSVPTargetStatus(kLan));
    ASSERT_EQ(run(op.get()), 0);
    // getParam hands the frame over to the caller, who must free it.
    std::unique_ptr<Bytes> frame(op->getParam());
    EXPECT_EQ(hexOf(frame.get()), norm("42 00 00 18 01 05 00 80 00 01 02 03 04 05 06 07 08 09 0A 0B"
                                       "0C 0D 0E 0F 10 11 12 13"));
    EXPECT_EQ(op->getParam(), nullptr);  // handed over once
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_TRUE(ds[0].targetStatus);
    // The start request carries 04 in byte 3 even though no CDB message follows.
    EXPECT_EQ(toHex(ds[0].startRequest), norm("41 00 00 04 00 00 00 00"));
    EXPECT_TRUE(ds[0].cdbMessage.empty());
}

// Page F8 over the serial line asks for 1,056 result bytes (0x420).
TEST_F(CommandTest, DiagnosticF8OverSerialLine) {
    setUpSerialArray(3);
    sim_->setDiagnosticResult(0xF8, pattern(20, 0xF8));
    std::unique_ptr<SVPDiagnostic> op(
        SVPDiagnostic::createSVPDiagnostic(SVPOperation::kInitiatorSerial, 0, diagPage(0xF8, 16)));
    // The 1056 bytes, 0x420, appear in bytes 3-4 of the second CDB as 04 20.
    EXPECT_EQ(op->getMaxRecvLength(), 1056);
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(toHex(ds[0].cdb), norm("1D 10 00 00 10 01 00 00 00 00"));
    EXPECT_EQ(toHex(ds[1].cdb), norm("1C 00 00 04 20 00 00 00 00 00"));
    // Over the serial line the first dialogue records initiator 0x10.
    EXPECT_EQ(ds[0].initiator, 0x10);
    std::unique_ptr<Bytes> got(op->getRecvParam());
    EXPECT_EQ(hexOf(got.get()), toHex(pattern(20, 0xF8)));
}

// Fuzz harness of the page classes over arbitrary reply bytes: pages 0A, 32,
// 33 (every layout) and 39 (both layouts) made by their family factories, the
// group-1 / group-2 page dispatch and the diagnostic dispatch, each given any
// block and any revision text. Every accessor is called with indices in and
// far out of range; text getters write into buffers of exactly the documented
// size, so no getter may read or write outside the block or the buffer.
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "fuzz/FuzzSupport.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam32.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"

namespace {

const char *const kRevisions[] = {"0310/A",   "0410/A", "0510/A", "0652/B", "0612/A",
                                  "0712/A01", "0799/Z", "0003",   "",       "0\xFF\x31\x30",
                                  "09",       "0404/A", "7"};
const int kIndices[] = {0,  1,  2,  3,   5,    7,  8,  15,      16,
                        31, 63, 64, 255, 4096, -1, -2, INT_MAX, INT_MIN};
const int kBits[] = {0, 1, 7, 8, 15, 31, 32, -1, INT_MAX};

void checkText(int (ModeParam33::*get)(char *) const, const ModeParam33 &p) {
    std::unique_ptr<char[]> buf(new char[9]);
    (p.*get)(buf.get());
}

void exercise33(const ModeParam33 &p) {
    (void)p.getSize();
    (void)p.getLength();
    (void)p.getControllerCondition();
    (void)p.getDeviceType();
    (void)p.getArrayActionMode();
    (void)p.getControllerNumber();
    (void)p.getQVRebootTime();
    (void)p.getQVReplaceTime();
    (void)p.getQVReplaceResult();
    (void)p.getBatteryCondition();
    (void)p.getMaxSlotNumber();
    (void)p.getACCondition();
    (void)p.getUPS();
    (void)p.getCurrentSystemDriveRowNumber();
    (void)p.getCurrentSystemDrivePortNumber();
    (void)p.getSubDeviceType();
    (void)p.getDriveUnitCount();
    (void)p.getQVMaxRebootTime();
    (void)p.getQVMaxReplaceTime();
    (void)p.getMaxUnitNumber();
    (void)p.getMaxHDUNumber();
    (void)p.getMaxRGNumber();
    (void)p.getRGCombinationRAID6Max();
    (void)p.getMaxLUNumber();
    (void)p.getMaxPoolNumber();
    (void)p.getMaxAccountCount();
    (void)p.getMaxNNCExtensionSlotCount();
    checkText(&ModeParam33::getCurrentSystemVersion, p);
    checkText(&ModeParam33::getNextSystemVersion, p);
    checkText(&ModeParam33::getPairCTLCurrentSystemVersion, p);
    checkText(&ModeParam33::getSerialNumber, p);
    {
        std::unique_ptr<unsigned char[]> bitmap(new unsigned char[128]);
        (void)p.getFunctionRevision(bitmap.get());
    }
    for (unsigned char kind = 0; kind < 6; ++kind) {
        RebootInformation info;
        (void)p.getSpecialReboot(kind, &info);
    }
    for (int i : kIndices) {
        std::unique_ptr<char[]> buf(new char[9]);
        (void)p.getFlashMicrocodeVersion(i, buf.get());
        (void)p.getUnitType(i);
        (void)p.getUnitTypeSubCode(i);
        (void)p.getBatteryCondition(i);
        (void)p.getBatteryCondition_AT(i);
        (void)p.getBKCondition(i);
        (void)p.getBatteryBkCondition(i);
        (void)p.getPSCondition(i);
        (void)p.getFanCondition(i);
        (void)p.getSpareRow(i);
        (void)p.getSparePort(i);
        (void)p.getCurrentIPAddress(i);
        (void)p.getCurrentSubNetMask(i);
        (void)p.getDefaultGateway(i);
        (void)p.getSystemDriveStatus(i);
        (void)p.getCacheCondition(i);
        (void)p.getCacheOption(i);
        (void)p.get2PortOptionBoard(i);
        (void)p.getNASAlarmStatus(i);
        (void)p.getNASPartialAlarmStatus(i);
        (void)p.getNNCType(i);
        (void)p.getNNCBaseEquip(i);
        (void)p.getNNCBaseCondition(i);
        int row = -7;
        int port = -7;
        (void)p.getRestoStatus(i, &row, &port);
        for (int j : kIndices) {
            (void)p.getDriveStatus(i, j);
            (void)p.getDataStatus(i, j);
            (void)p.getDataStatusVU350(i, j);
            (void)p.getCacheCondition(i, j);
            (void)p.getCacheOption(i, j);
            (void)p.getPortEquip(i, j);
            (void)p.getPortKind(i, j);
            (void)p.getLoopEquip(i, j);
            (void)p.getLoopCondition(i, j);
            (void)p.getNNCDIMMEquip(i, j);
            (void)p.getNNCDIMMCondition(i, j);
            (void)p.getNNCPSEquip(i, j);
            (void)p.getNNCPSCondition(i, j);
            (void)p.getNNCFANEquip(i, j);
            (void)p.getNNCFANCondition(i, j);
            (void)p.getNNCConnectorEquip(i, j);
            (void)p.getNNCConnectorCondition(i, j);
            (void)p.getNNCExtensionCardEquip(i, j);
            (void)p.getNNCExtensionCardType(i, j);
            (void)p.getNNCExtensionCardCondition(i, j);
            (void)p.getNNCExtensionSlotConnectorEquip(i, j);
            (void)p.getNNCExtensionSlotConnectorCondition(i, j);
            (void)p.getFanEquip(i, j);
            (void)p.getFanCondition(i, j);
            (void)p.getPSEquip(i, j);
            (void)p.getPSCondition(i, j);
            (void)p.getENCEquip(i, j);
            (void)p.getENCCondition(i, j);
            (void)p.getSFPEquip_MH(i, j, 0);
            (void)p.getSFPEquip_S(i, 0, j);
            (void)p.getSFPCondition_MH(i, j, 0);
            (void)p.getSFPCondition_S(i, 0, j);
        }
    }
}

void exercise39(const ModeParam39 &p) {
    const int flags[] = {p.getCache(),     p.getSATASpareDrive(),
                         p.getSATADrive(), p.getSEnc(),
                         p.getSFP(),       p.getNNC(),
                         p.getWarning1(),  p.getCTL(),
                         p.getBattery(),   p.getPS(),
                         p.getAC(),        p.getBK(),
                         p.getFan(),       p.getUPS(),
                         p.getLoop(),      p.getRvrfSrc(),
                         p.getDrive(),     p.getSpareDrive(),
                         p.getDrive400(),  p.getEnclosure(),
                         p.getWarning2()};
    for (int f : flags) {
        FUZZ_CHECK(f == 0 || f == 1 || f == -1);
    }
}

// What every mode page offers, and the family's own accessors.
void exerciseMode(ModeParam *p) {
    (void)p->getSize();
    (void)p->getPageCode();
    (void)p->getLength();
    (void)p->getGroup();
    (void)p->getBlockLength();
    (void)p->getExtPageCode();
    (void)p->checkSum();
    if (auto *p33 = dynamic_cast<ModeParam33 *>(p)) {
        exercise33(*p33);
    }
    if (auto *p39 = dynamic_cast<ModeParam39 *>(p)) {
        exercise39(*p39);
    }
    if (auto *p0A = dynamic_cast<ModeParam0A *>(p)) {
        int q = p0A->getQErr();
        FUZZ_CHECK(q == 0 || q == 1 || q == -1);
        (void)p0A->setQErr(1);
    }
    if (auto *p2 = dynamic_cast<ModeParam2 *>(p)) {
        (void)p2->getExtCode();
        (void)p2->getCheckSum();
        for (int i : kIndices) {
            for (int j : kIndices) {
                (void)p2->getCheckSum(i, j);
            }
            for (int b : kBits) {
                (void)p2->setBit(i, b, 1);
            }
        }
        // Storing the checksum of a received page writes only inside it.
        (void)p2->setSum();
        (void)p2->checkSum();
    }
    (void)p->setLength(0x1234);
    (void)p->setBlockLength(0x200);
    (void)p->setPageCode(0x3F);
}

Bytes *block(const std::string &s) {
    Bytes *b = Bytes::createBytes(static_cast<int>(s.size()));
    if (!s.empty()) {
        std::memcpy(b->getBytes(), s.data(), s.size());
    }
    return b;
}

// Runs a factory that takes the block over; on a null result or an exception the
// block stays with the caller, who deletes it.
template <class Make>
void withPage(const std::string &data, Make make) {
    Bytes *raw = block(data);
    ModeParam *page = nullptr;
    try {
        page = make(raw);
    } catch (const MemoryAllocationError &) {
        page = nullptr;
    }
    if (page == nullptr) {
        delete raw;
        return;
    }
    FUZZ_CHECK(page->getBytes() == raw);
    exerciseMode(page);
    delete page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    uint8_t family = in.byte();
    uint8_t revChoice = in.byte();
    std::string revision;
    if (revChoice >= 0xF0) {
        size_t got;
        const uint8_t *r = in.take(8, &got);
        revision.assign(reinterpret_cast<const char *>(r), got);
    } else {
        revision = kRevisions[revChoice % (sizeof kRevisions / sizeof kRevisions[0])];
    }
    std::unique_ptr<char[]> rev(newText(revision));
    // The unit the model-dependent factories consult: none, or one of a model
    // generation and variant (QV600H and QV700H pick other layouts and sizes).
    uint8_t model = in.byte();
    std::unique_ptr<Unit> unit;
    if ((model & 0x80) != 0) {
        unit.reset(new Unit());
        unit->setQVType(model % 5);
        unit->setDeviceType((model >> 3) % 5);
        unit->updateVersion();
        unit->setMicro(rev.get());
        int len = ModeParam::getPageLength(unit.get(), 0x3E, 0x42);
        FUZZ_CHECK(len == 80 || len == 144);
    }
    std::string body = in.restString();

    switch (family % 8) {
        case 0:
            withPage(body, [&](Bytes *b) { return ModeParam0A::createModeParam0A(b, rev.get()); });
            break;
        case 1:
            withPage(body, [&](Bytes *b) { return ModeParam32::createModeParam32(b, rev.get()); });
            break;
        case 2:
            withPage(body, [&](Bytes *b) {
                return ModeParam33::createModeParam33(b, rev.get(), unit.get());
            });
            break;
        case 3:
            withPage(body, [&](Bytes *b) { return ModeParam39::createModeParam39(b, rev.get()); });
            break;
        case 4:
            withPage(body, [&](Bytes *b) {
                return ModeParam39QV700::createModeParam39QV700(b, rev.get());
            });
            break;
        case 5:
            withPage(body,
                     [&](Bytes *b) { return ModeParam::getModeParam(b, rev.get(), unit.get()); });
            break;
        case 6:
            withPage(body,
                     [&](Bytes *b) { return ModeParam::getModeParam2(b, rev.get(), unit.get()); });
            break;
        default: {
            // A diagnostic page, then a further piece joined to it.
            size_t cut = body.size() / 2;
            Bytes *raw = block(body.substr(0, cut));
            DiagParam *page = nullptr;
            try {
                page = DiagParam::getDiagParam(raw, rev.get());
            } catch (const MemoryAllocationError &) {
                page = nullptr;
            }
            if (page == nullptr) {
                delete raw;
                break;
            }
            (void)page->getSize();
            (void)page->getPageCode();
            (void)page->getLength();
            std::unique_ptr<Bytes> next(block(body.substr(cut)));
            int rc = page->append(next.get());
            FUZZ_CHECK(rc == 0 || rc == DiagParam::kAppendError);
            (void)page->getSize();
            (void)page->getBuf();
            delete page;
            break;
        }
    }
    return 0;
}

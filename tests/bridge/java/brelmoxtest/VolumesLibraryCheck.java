package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.RaidGroup;

/** RAID groups and LUs through the real libraries and a simulated array, against a C caller. */
public final class VolumesLibraryCheck {
    private VolumesLibraryCheck() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final String UNIT = "array1";

    /** The C caller's record(s) of fn, its result 0. */
    static byte[] cRecords(String fn, int arg) {
        byte[] all = CSide.get(fn, UNIT, arg);
        eq(0, ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0), fn + " C result");
        return Arrays.copyOfRange(all, 4, all.length);
    }

    /** Java object o, read back into C bytes, equals the C caller's bytes at (at, size). */
    static void same(String cls, Object o, byte[] c, int at, int size, String what) {
        byte[] back = new byte[size];
        eq(0, CSide.read(PKG + cls, o, back), what + " reads whole");
        if (!Arrays.equals(back, Arrays.copyOfRange(c, at, at + size))) fail(what + ": Java object differs from the C record");
    }

    static final int QV_TYPE_RE500 = 2;
    static final int ENTRY0 = 4; // RAID-group entry g at 4 + 16 g

    /**
     * A state directory for arraysim --state holding one page (LUN 0) as the array
     * answers it: the 16-byte MODE SENSE(10) header (data length, block-descriptor
     * length 8, block length 0), then the body.
     */
    static java.nio.file.Path state(int page, byte[] body) throws Exception {
        byte[] reply = new byte[16 + body.length];
        int total = reply.length - 2;
        reply[0] = (byte) (total >> 8);
        reply[1] = (byte) total;
        reply[7] = 8;
        System.arraycopy(body, 0, reply, 16, body.length);
        java.nio.file.Path dir = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(dir.resolve(String.format("page-0000-%02x-00.bin", page)), reply);
        return dir;
    }

    public static void testRE500RaidGroups() throws Exception {
        // The RAID-group page 3A of an RE500 (336 bytes): group 0 level 128 (RAID 0+),
        // port 1, row 2, 3 x 2, setting 0x50 with the first known last LBA, free 0x12345678.
        byte[] body = new byte[336];
        body[0] = 0x3A;
        body[1] = (byte) (333 >> 8);
        body[2] = (byte) 333;
        body[3] = (byte) 0x80;
        byte[] entry0 = {(byte) 0x80, (byte) 0x80, 1, 2, 3, 2, 0, 0x50, 1, 6, 2, (byte) 0xD7, 0x12, 0x34, 0x56, 0x78};
        System.arraycopy(entry0, 0, body, ENTRY0, entry0.length);
        java.nio.file.Path dir = state(0x3A, body);
        // The RE500 LU table 3E/16 (8,205 bytes, 128 a LU from 16): LU 1 defined
        // (controllers 0 and 1, group 0, level 5, capacity 0x12345, staging 0x10).
        byte[] lus = StateFiles.vendorBody(0x16, 8205);
        for (int at = 16 + 2; at < lus.length; at += 128) lus[at] = 1;
        StateFiles.put(lus, 8, 1, 1);
        StateFiles.put(lus, 16 + 128, 1, 0x10, 0, 0, 5, 1, 1);
        StateFiles.be(lus, 16 + 128 + 8, 0x12345, 4);
        StateFiles.be(lus, 16 + 128 + 12, 0x10, 2);
        java.nio.file.Files.write(dir.resolve("page-0000-3e-16.bin"), SettingsOnArray.modeReply10(lus));
        try (SimArray sim = SimArray.start("RE500", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, QV_TYPE_RE500, sim.addr0, sim.addr1), "RE500 registered");
            RaidGroup[] groups = DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT);
            byte[] c = cRecords("QV_GetRaidGroups", 0);
            eq(90, groups.length, "90 groups");
            for (int i = 0; i < 90; i++) same("RaidGroup", groups[i], c, i * 56, 56, "RAID group " + i);
            eq(0x12345678, groups[0].rest, "group 0 free capacity");
            eq(3, groups[0].width, "group 0 width");

            plenvor.str.diskarray.LogicalUnit[] units = DiskArrayUtilityJNI.QV_GetLogicalUnit(UNIT, null);
            eq(4096, units.length, "4,096 LUs");
            AsC.sameEach("QV_GetLogicalUnit", UNIT, 0, "LogicalUnit", units);
            eq(0x12345, units[1].capacity, "LU 1 capacity");
            eq(1, units[2].status, "LU 2 undefined");
        } finally {
            try (var files = java.nio.file.Files.list(dir)) {
                files.forEach(f -> f.toFile().delete());
            }
            java.nio.file.Files.delete(dir);
        }
    }

    static final int QV_TYPE_QV700 = 4;

    /** Starts a QV700S (25 RAID groups, 512 LUs) with the pages and registers it as UNIT for both callers. */
    static SimArray qv700(StateFiles pages) throws Exception {
        SimArray sim = SimArray.start("QV700S", pages.options());
        CSide.home(sim.home.toString());
        eq(0, CSide.addUnit(UNIT, QV_TYPE_QV700, sim.addr0, sim.addr1), "QV700 registered");
        return sim;
    }

    /**
     * QV700S page 3A (1,236 bytes): group 0 RAID 5 of 3 x 1 from (0, 0), minimum 0x0102,
     * total 0x400, free 1; group 3 RAID 1 of 2 x 1 from (1, 4). Drive entries from 816
     * (60 bytes a unit, 4 a drive: next unit, next drive, parity group).
     */
    static byte[] qv700Groups() {
        byte[] b = StateFiles.body(0x3A, 1236);
        StateFiles.put(b, 16, 1, 5, 0, 0, 3, 1, 0, 0);
        StateFiles.be(b, 24, 0x0102, 2);
        StateFiles.be(b, 28, 0x400, 4);
        StateFiles.be(b, 32, 1, 4);
        StateFiles.put(b, 816, 0, 1, 0);
        StateFiles.put(b, 820, 0, 2, 0);
        StateFiles.put(b, 824, 0xFF, 0xFF, 0);
        StateFiles.put(b, 16 + 3 * 32, 1, 1, 1, 4, 2, 1, 0, 2);
        StateFiles.put(b, 816 + 60 + 16, 1, 5, 0);
        StateFiles.put(b, 816 + 60 + 20, 0xFF, 0xFF, 0);
        return b;
    }

    /** QV700S 3E/66 (8,224 bytes) of group 3: LU 3 of 0x1000, free 5 x 2^20, free 0x10. */
    static byte[] qv700Areas() {
        byte[] b = StateFiles.vendorBody(0x66, 8224);
        StateFiles.put(b, 8, 3, 0, 0, 3, 0, 0x10, 0, 0);
        StateFiles.put(b, 16, 0, 3, 0, 0, 0, 0, 0x10, 0);
        StateFiles.put(b, 24, 0xFF, 0xFF, 0, 0, 0, 0x50, 0, 0);
        StateFiles.put(b, 32, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x10);
        return b;
    }

    /** QV700S LU table 3E/16 (16,400 bytes, 32 a LU from 16): LUs 2 and 3 defined, the rest not. */
    static byte[] qv700Lus() {
        byte[] b = StateFiles.vendorBody(0x16, 16400);
        for (int at = 16 + 3; at < b.length; at += 32) b[at] = 1;
        StateFiles.be(b, 8, 2, 2);
        StateFiles.be(b, 10, 3, 2);
        StateFiles.put(b, 16 + 2 * 32, 0, 2, 0x10, 0, 2, 5, 1, 0, 0, 0, 0x10, 0, 0, 0x40);
        StateFiles.put(b, 16 + 3 * 32, 0, 3, 0x01, 0, 2, 5, 1, 0, 0, 0, 0x20, 0, 0, 0x40);
        return b;
    }

    public static void testQV700GroupsAreasAndLus() throws Exception {
        try (StateFiles pages = new StateFiles()
                     .page(0x3A, 0, qv700Groups())
                     .page(0x3E, 0x66, qv700Areas())
                     .page(0x3E, 0x16, qv700Lus())
                     .page6(NEW_LU, 0x31, page31(), 0x200)) {
            try (SimArray sim = qv700(pages)) {
                groupsAreasAndLus(sim);
            }
            // The add wrote the new LU's page 31 (LU 20 after LU 3 of group 3,
            // capacity 0x2000, staging 0x10) with the caller's host block length.
            byte[] saved = pages.savedPage(NEW_LU, 0x31, 0);
            ok(saved != null, "page 31 of the new LU");
            byte[] body = java.util.Arrays.copyOfRange(saved, 12, saved.length);
            eq(0x81, body[2] & 0xFF, "flags");
            eq(3, body[4], "group");
            eq(0x2000, java.nio.ByteBuffer.wrap(body, 8, 4).getInt(), "capacity");
            eq(3, java.nio.ByteBuffer.wrap(body, 20, 2).getShort(), "placed after LU 3");
        }
    }

    static final int NEW_LU = 20;

    /** A QV700 page 31 of 128 bytes. */
    static byte[] page31() {
        byte[] b = new byte[128];
        b[0] = 0x31;
        b[1] = (byte) 126;
        return b;
    }

    static void groupsAreasAndLus(SimArray sim) throws Exception {
        {
            plenvor.str.diskarray.RaidGroupInformation info = DiskArrayUtilityJNI.QV_GetRaidGroupInformation(UNIT, null);
            AsC.same("QV_GetRaidGroupInformation", UNIT, 0, "RaidGroupInformation", info);
            eq(2, info.rg_count, "two groups");
            eq(0x0102, info.rg[0].minimum_capa, "group 0 minimum");

            plenvor.str.diskarray.RGAreaInformation areas = DiskArrayUtilityJNI.QV_GetRGAreaInformation(UNIT, null, 3);
            AsC.same("QV_GetRGAreaInformation", UNIT, 3, "RGAreaInformation", areas);
            eq(3, areas.area_count, "three areas");
            eq(3, areas.area[0].lun, "area 0 holds LU 3");

            plenvor.str.diskarray.LogicalUnit lu = DiskArrayUtilityJNI.QV_GetLogicalUnit1(UNIT, null, 2);
            AsC.same("QV_GetLogicalUnit1", UNIT, 2, "LogicalUnit", lu);
            eq(2, lu.luNumber, "LU 2");
            eq(0x1000, lu.capacity, "LU 2 capacity");

            plenvor.str.diskarray.LogicalUnit add = new plenvor.str.diskarray.LogicalUnit();
            add.luNumber = NEW_LU;
            add.rgNumber = 3;
            add.staging = 0x10;
            add.capacity = 0x2000;
            add.befor_lun = 3;
            add.stripe = 256;
            add.lu_use_type = 5;
            add.defaultCTL = 1;
            add.hostblock = 0x400;
            DiskArrayUtilityJNI.QV_LogicalUnitAdd(UNIT, null, add);
            ok(sim.running(), "the array still serves");
        }
    }
}

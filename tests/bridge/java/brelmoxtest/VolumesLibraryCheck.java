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
        try (SimArray sim = SimArray.start("RE500", "--state", dir.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit(UNIT, QV_TYPE_RE500, sim.addr0, sim.addr1), "RE500 registered");
            RaidGroup[] groups = DiskArrayUtilityJNI.QV_GetRaidGroups(UNIT);
            byte[] c = cRecords("QV_GetRaidGroups", 0);
            eq(90, groups.length, "90 groups");
            for (int i = 0; i < 90; i++) same("RaidGroup", groups[i], c, i * 56, 56, "RAID group " + i);
            eq(0x12345678, groups[0].rest, "group 0 free capacity");
            eq(3, groups[0].width, "group 0 width");
        } finally {
            try (var files = java.nio.file.Files.list(dir)) {
                files.forEach(f -> f.toFile().delete());
            }
            java.nio.file.Files.delete(dir);
        }
    }
}

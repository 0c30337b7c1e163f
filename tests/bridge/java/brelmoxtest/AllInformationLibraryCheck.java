package brelmoxtest;

import static brelmoxtest.Check.*;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;
import plenvor.str.diskarray.ArrayAllInformation;
import plenvor.str.diskarray.DiskArrayException;
import plenvor.str.diskarray.DiskArrayUtilityJNI;

/**
 * The whole-array native through the real libraries and a simulated dual QV700: the
 * object equals, byte for byte, the record a C caller gets; a controller that does not
 * answer shows in ctrl_condition; an array that does not answer throws the C result.
 */
public final class AllInformationLibraryCheck {
    private AllInformationLibraryCheck() {}

    static final String CLS = "plenvor/str/diskarray/ArrayAllInformation";
    static final int QV_TYPE_QV700 = 4;

    /** Every page a full pass of the all-information read may ask for: (page, subpage). */
    static final int[] GROUP_PAGES = {0x30, 0x35, 0x36, 0x38, 0x3A, 0x3B, 0x3C};
    static final int[] VENDOR_SUBPAGES = {0x03, 0x08, 0x0C, 0x12, 0x14, 0x16, 0x18, 0x20, 0x21, 0x23, 0x25, 0x28,
        0x2E, 0x2F, 0x31, 0x32, 0x34, 0x35, 0x39, 0x3A, 0x3B, 0x3D, 0x41, 0x45, 0x47, 0x4C, 0x52, 0x62, 0x63, 0x68,
        0x6C, 0x71, 0x72, 0x74, 0x75, 0x80, 0x81, 0x82, 0x83, 0x84, 0x86, 0x88, 0x89, 0x8B, 0x94, 0x95, 0x96, 0x98,
        0xA3, 0xB0, 0xB1, 0xB2, 0xB5, 0xB8, 0xB9, 0xBA, 0xBB, 0xC0, 0xC1, 0xC3};

    /**
     * A state directory for a simulated QV700 holding every page of the full passes (and
     * the own-user page 3E/B8 a session block reads first) the
     * profile does not make, as empty configurations: 16-bit-length pages (38, 3A, 3E and
     * page 30 of a QV700) of 200,000 bytes (the length field keeps its low 16 bits) in MODE SENSE(10) form, the others of 250 bytes
     * in MODE SENSE(6) form.
     */
    static Path state() throws Exception {
        Path dir = Files.createTempDirectory("brelmoxj-allinfo-state");
        addPages(dir);
        return dir;
    }

    /** Adds those pages to a state directory, keeping every page it already holds. */
    static void addPages(Path dir) throws Exception {
        for (int page : GROUP_PAGES) {
            Path file = dir.resolve(String.format("page-0000-%02x-00.bin", page));
            if (Files.exists(file)) continue;
            boolean wide = page == 0x30 || page == 0x38 || page == 0x3A;
            byte[] body = new byte[wide ? 200000 : 250];
            body[0] = (byte) page;
            if (wide) {
                body[1] = (byte) ((body.length - 3) >> 8);
                body[2] = (byte) (body.length - 3);
            } else {
                body[1] = (byte) (body.length - 2);
            }
            Files.write(file, wide ? SettingsOnArray.modeReply10(body) : SettingsOnArray.modeReply6(body));
        }
        for (int sub : VENDOR_SUBPAGES) {
            Path file = dir.resolve(String.format("page-0000-3e-%02x.bin", sub));
            if (Files.exists(file)) continue;
            byte[] body = new byte[200000];
            body[0] = 0x3E;
            body[1] = (byte) ((body.length - 3) >> 8);
            body[2] = (byte) (body.length - 3);
            body[3] = (byte) sub;
            Files.write(file, SettingsOnArray.modeReply10(body));
        }
    }

    static void remove(Path dir) throws Exception {
        try (var walk = Files.walk(dir)) {
            walk.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
        }
    }

    /**
     * Field for field: every byte the bridge writes for the object (those it leaves alone
     * in both a zero and a 0xFF buffer are padding, which the C side may fill) equals the C
     * record's.
     */
    static void sameFields(ArrayAllInformation a, byte[] c) {
        byte[] zero = new byte[c.length];
        byte[] ones = new byte[c.length];
        Arrays.fill(ones, (byte) 0xFF);
        eq(0, CSide.read(CLS, a, zero), "the object reads whole");
        eq(0, CSide.read(CLS, a, ones), "the object reads whole");
        int fieldBytes = 0;
        for (int i = 0; i < c.length; i++) {
            if (zero[i] != ones[i]) continue; // padding
            fieldBytes++;
            if (zero[i] != c[i])
                fail("the object differs from the C record at byte " + i + ": C "
                     + Arrays.toString(Arrays.copyOfRange(c, Math.max(0, i - 8), Math.min(c.length, i + 8))) + ", Java "
                     + Arrays.toString(Arrays.copyOfRange(zero, Math.max(0, i - 8), Math.min(c.length, i + 8))));
        }
        ok(fieldBytes > c.length / 2, "most bytes are fields: " + fieldBytes);
    }

    /** The C result and record of QV_GetAllInformation for unit. */
    static int cResult(String unit, byte[][] record) {
        byte[] all = CSide.get("QV_GetAllInformation", unit, 0);
        record[0] = Arrays.copyOfRange(all, 4, all.length);
        return ByteBuffer.wrap(all).order(ByteOrder.LITTLE_ENDIAN).getInt(0);
    }

    /**
     * arraysim answering as the same dual QV700 on ctl1 only: controller 0 listens on
     * another address of the slot, so nothing answers at ctl0's registered one.
     */
    static Process controllerOneOnly(Path state, String ctl0, String ctl1) throws Exception {
        String elsewhere = ctl0.substring(0, ctl0.lastIndexOf('.') + 1) + "250";
        Process p = new ProcessBuilder(System.getProperty("brelmox.arraysim"), "--model", "QV700", "--function-flags",
                                       "6", "--dual", "--state", state.toString(), elsewhere, ctl1)
                        .redirectErrorStream(true).start();
        BufferedReader out = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8));
        for (String line; (line = out.readLine()) != null;)
            if (line.equals("ready")) return p;
        p.destroy();
        throw new IllegalStateException("arraysim did not start on " + ctl1);
    }

    static void stop(Process p) throws Exception {
        p.destroy();
        if (!p.waitFor(10, TimeUnit.SECONDS)) p.destroyForcibly().waitFor();
    }

    public static void testTheObjectEqualsTheCRecord() throws Exception {
        Path state = state();
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", state.toString())) {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit("array1", QV_TYPE_QV700, sim.addr0, sim.addr1), "QV700 registered");
            byte[][] c = new byte[1][];
            eq(0, cResult("array1", c), "C result");
            ArrayAllInformation a = DiskArrayUtilityJNI.QV_GetAllInformation("array1", null);
            sameFields(a, c[0]);
            eq(0, a.ctrl_condition[0], "controller 0 answers");
            eq(0, a.ctrl_condition[1], "controller 1 answers");
            ok(!a.unit_conditions[0].micro.isEmpty(), "controller 0's microprogram revision: " + a.unit_conditions[0].micro);
        }
        // A second array, registered while both controllers answer, then with controller
        // 0 silent, then with neither answering.
        byte[][] c = new byte[1][];
        SimArray sim = SimArray.start("QV700", "--function-flags", "6", "--state", state.toString());
        Path home = Files.createTempDirectory("brelmoxj-allinfo");
        String ctl0 = sim.addr0, ctl1 = sim.addr1;
        try {
            CSide.home(sim.home.toString());
            eq(0, CSide.addUnit("array2", QV_TYPE_QV700, ctl0, ctl1), "second QV700 registered");
            // The home moves to a copy: closing the simulator removes its own.
            try (var walk = Files.walk(sim.home)) {
                for (Path f : (Iterable<Path>) walk::iterator)
                    if (!f.equals(sim.home)) Files.copy(f, home.resolve(sim.home.relativize(f)));
            }
            CSide.home(home.toString());
        } finally {
            sim.close(); // the addresses are free again
        }
        try {
            Process half = controllerOneOnly(state, ctl0, ctl1);
            try {
                eq(0, cResult("array2", c), "C result, controller 0 silent");
                ArrayAllInformation a = DiskArrayUtilityJNI.QV_GetAllInformation("array2", null);
                sameFields(a, c[0]);
                eq(1, a.ctrl_condition[0], "controller 0 stopped");
                eq(0, a.ctrl_condition[1], "controller 1 answers alone");
                eq(1, ByteBuffer.wrap(c[0]).order(ByteOrder.LITTLE_ENDIAN).getInt(c[0].length - 12), "C: controller 0 stopped");
            } finally {
                stop(half);
            }
            int code = cResult("array2", c);
            ok(code != 0, "C: no controller answers: " + code);
            try {
                DiskArrayUtilityJNI.QV_GetAllInformation("array2", null);
                fail("no controller answers: no exception");
            } catch (DiskArrayException e) {
                eq(code, e.code, "the C result thrown");
            }
        } finally {
            remove(home);
            remove(state);
        }
    }
}

package brelmoxtest;

import static brelmoxtest.Check.*;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QVUnitParam;

/**
 * The settings, LAN and alert-check natives against the real library and simulated
 * arrays: the library's codes arrive unchanged. (The simulator's default pages hold
 * none of the settings pages; the values themselves are checked by the library's
 * own tests.)
 */
public final class SettingsOnArray {
    private SettingsOnArray() {}

    /** Registers the simulated array as "array1" with its model generation. */
    static void register(SimArray sim, int qvType) throws Exception {
        Home.fresh();
        QVUnitParam p = RegistryOnArray.param("array1", sim);
        p.qv_type = qvType;
        DiskArrayUtilityJNI.QV_UnitAdd(p);
    }

    public static void testModelsWithoutASettingGive279() throws Exception {
        try (SimArray sim = SimArray.start("QV700")) {
            register(sim, 4);
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetTuningParam("array1"), "tuning"), "QV700 tuning: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetLANInformationEx("array1"), "LAN ex"), "LANInformationEx: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetSyncControl("array1", 0), "sync"), "QV700 sync: 279");
            DiskArrayUtilityJNI.QV_AlertCheck("array1", null, 0); // the alert check runs
        }
        try (SimArray sim = SimArray.start("QV600")) {
            register(sim, 3);
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetBootOption("array1", null), "boot"), "QV600 boot option: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetCachePartition("array1", null), "cache"), "QV600 partitions: 279");
            eq(279, code(() -> DiskArrayUtilityJNI.QV_GetAccountInformation("array1", null), "accounts"),
               "QV600 accounts: 279");
        }
    }

    /** The QV700 boot-option page 3E/03 (528 bytes, checksum off) of the byte table. */
    static byte[] bootPage() {
        byte[] b = new byte[528];
        b[0] = 0x3E;
        b[1] = 0x02;
        b[2] = 0x0D; // page length 525
        b[3] = 0x03;
        b[16] = 0x45; // single start-up mode (bit 0x40) among other bits
        b[22] = 0x2D; // delay 45
        b[32] = (byte) 0x89; // drive detach (bit 0x08)
        put(b, 28, "R7M7");
        put(b, 44, "VENDOR07Z");
        put(b, 76, "QV700 PRODUCT IDZ");
        return b;
    }

    /** A stored page as the array answers MODE SENSE (10): the 16-byte header (an 8-byte block descriptor), then the body. */
    static byte[] modeReply10(byte[] body) {
        byte[] r = new byte[16 + body.length];
        int total = r.length - 2;
        r[0] = (byte) (total >> 8);
        r[1] = (byte) total;
        r[7] = 8;
        System.arraycopy(body, 0, r, 16, body.length);
        return r;
    }

    static void put(byte[] b, int at, String s) {
        byte[] t = s.getBytes(java.nio.charset.StandardCharsets.US_ASCII);
        System.arraycopy(t, 0, b, at, t.length);
    }

    public static void testBootOptionHoldsWhatTheArrayReported() throws Exception {
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-03.bin"), modeReply10(bootPage()));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.BootOption b = DiskArrayUtilityJNI.QV_GetBootOption("array1", null);
            eq(1, b.startup_attr, "startup_attr");
            eq(45, b.delay_time, "delay_time");
            eq(1, b.drvdetachmode, "drvdetachmode");
            eq("VENDOR07", b.vendor, "vendor");
            eq("QV700 PRODUCT ID", b.product, "product");
            eq("R7", b.rom_micro, "rom_micro");
            eq("M7", b.ram_micro, "ram_micro");
            b.delay_time = 30;
            DiskArrayUtilityJNI.QV_SetBootOption("array1", null, b);
            eq(30, DiskArrayUtilityJNI.QV_GetBootOption("array1", null).delay_time, "set and read back");
            b.delay_time = 99;
            DiskArrayUtilityJNI.QV_TestBootOption("array1", null, b);
        }
        // The page the test sent, as the simulator kept it when it stopped: the check-only
        // bit (0x40 of body byte 8) set, the tested values with it.
        byte[] kept = java.nio.file.Files.readAllBytes(state.resolve("page-0000-3E-03.bin"));
        ok((kept[16 + 8] & 0x40) != 0, "QV_TestBootOption sends the page with the check-only bit: " + kept[16 + 8]);
        eq(99, kept[16 + 22], "with the tested delay");
    }

    public static void testLanPortNumbersHoldWhatTheArrayReported() throws Exception {
        // 3E/39: controller blocks 08 20 10 at 520 and 1032, ports 8080 and 65535 after them.
        byte[] body = new byte[1544];
        body[0] = 0x3E;
        body[1] = (byte) ((1544 - 3) >> 8);
        body[2] = (byte) (1544 - 3);
        body[3] = 0x39;
        put(body, 19, "WEB");
        byte[] ctl0 = {0x08, 0x20, 0x10, 0x00, 0x1F, (byte) 0x90};
        byte[] ctl1 = {0x08, 0x20, 0x10, 0x00, (byte) 0xFF, (byte) 0xFF};
        System.arraycopy(ctl0, 0, body, 520, 6);
        System.arraycopy(ctl1, 0, body, 1032, 6);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-39.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.LANPortNumber p = DiskArrayUtilityJNI.QV_GetLANPortNumber("array1", null);
            eq(8080, p.ctl[0].port_num, "controller 0 port");
            eq(65535, p.ctl[1].port_num, "controller 1 port");
            p.ctl[0].port_num = 8443;
            DiskArrayUtilityJNI.QV_SetLANPortNumber("array1", null, 0, p);
            eq(8443, DiskArrayUtilityJNI.QV_GetLANPortNumber("array1", null).ctl[0].port_num, "set and read back");
        }
    }

    public static void testTimeZonesHoldWhatTheArrayReported() throws Exception {
        // 3E/B0 (544 + 100 x 168 bytes): valid byte, two NTP servers, zone 1 in use,
        // switch 5, three zones (the third with a name of 127 bytes).
        int size = 544 + 100 * 168;
        byte[] body = new byte[size];
        body[0] = 0x3E;
        body[1] = (byte) ((size - 3) >> 8);
        body[2] = (byte) (size - 3);
        body[3] = (byte) 0xB0;
        body[8] = 0x3F;
        put(body, 16, "192.168.0.1");
        put(body, 272, "192.168.0.2");
        body[528] = 1;
        body[529] = 5;
        body[530] = 3;
        body[544] = 0x10;
        put(body, 568, "Asia/Tokyo");
        put(body, 568 + 168, "Europe/Paris");
        body[544 + 2 * 168] = 1;
        put(body, 568 + 2 * 168, repeat('D', 127));
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-b0.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.TimeZoneList z = DiskArrayUtilityJNI.QV_GetTimeZoneList("array1", null);
            eq(3, z.tzcount, "three zones");
            eq(100, z.timezoneinfo.length, "100 entries");
            eq("Asia/Tokyo", z.timezoneinfo[0].placename, "zone 0");
            eq(repeat('D', 126), z.timezoneinfo[2].placename, "the name the library keeps (126 bytes)");
            eq("", z.timezoneinfo[3].placename, "beyond the count empty");
            plenvor.str.diskarray.TimeInfo t = DiskArrayUtilityJNI.QV_GetTimeInfo("array1", null);
            eq(1, t.tzentryno, "zone in use");
            eq("Europe/Paris", t.timezoneinfo.placename, "its name");
            eq("192.168.0.2", t.ntpinfo[1].ntpserver, "second NTP server");
            t.tzentryno = 2;
            DiskArrayUtilityJNI.QV_SetTimeInfo("array1", null, t);
            eq(2, DiskArrayUtilityJNI.QV_GetTimeInfo("array1", null).tzentryno, "set and read back");
        }
    }

    public static void testAUnitTooLongForTheRebootIsTheLibrarys() throws Exception {
        Home.fresh();
        // The reboot's name reaches the library whole: an unregistered 100-byte name is
        // the library's answer, not the bridge's 258.
        int rc = code(() -> DiskArrayUtilityJNI.QV_UnitReboot(repeat('n', 100), null), "reboot");
        ok(rc != 2817, "reboot code from the library: " + rc);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetBootOption(repeat('n', 100), null), "boot"), "boot option: 258");
    }

    /** A vendor page body 3E/subpage of size bytes (page code, length, subpage), zero elsewhere. */
    static byte[] vendorBody(int subpage, int size) {
        byte[] b = new byte[size];
        b[0] = 0x3E;
        b[1] = (byte) ((size - 3) >> 8);
        b[2] = (byte) (size - 3);
        b[3] = (byte) subpage;
        return b;
    }

    /** The QV600 unit identifier (3E/34, 112 bytes): equipment "EQ01", controller 0 mode 1 "FRONT-00"/"R0", controller 1 "CTL1"/"R1". */
    public static void testUnitIdentifierHoldsWhatTheArrayReported() throws Exception {
        byte[] body = vendorBody(0x34, 112);
        put(body, 16, "EQ01");
        body[48] = (byte) 0xF1;
        put(body, 49, "FRONT-00R0Z");
        body[80] = (byte) 0xF0;
        put(body, 81, "CTL1");
        put(body, 89, "R1");
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-34.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV600", "--state", state.toString())) {
            register(sim, 3);
            plenvor.str.diskarray.UnitIdentifier u = DiskArrayUtilityJNI.QV_GetUnitIdentifier("array1");
            eq("EQ01", u.equipment_id, "equipment_id");
            eq(1, u.ctl[0].ctrl_name_mode, "controller 0 name mode");
            eq("FRONT-00", u.ctl[0].id_front, "controller 0 front");
            eq("R0", u.ctl[0].id_rear, "controller 0 rear");
            eq(0, u.ctl[1].ctrl_name_mode, "controller 1 name mode");
            eq("CTL1", u.ctl[1].id_front, "controller 1 front");
            u.equipment_id = "AB";
            u.ctl[1].id_front = "NEW1";
            DiskArrayUtilityJNI.QV_SetUnitIdentifier("array1", u);
            plenvor.str.diskarray.UnitIdentifier back = DiskArrayUtilityJNI.QV_GetUnitIdentifier("array1");
            eq("AB", back.equipment_id, "set and read back");
            eq("NEW1", back.ctl[1].id_front, "controller 1 front read back");
        }
    }

    static void putInt(byte[] b, int at, int v) {
        java.nio.ByteBuffer.wrap(b).putInt(at, v);
    }

    /**
     * The QV700 cache partitions (3E/63, 1,520 bytes; 3E/64, 16,400 bytes): capacities
     * 4,096 / 2,048 / 1,024; partition 0 current 512 on controller 1 (minimum 256,
     * segment 16), reserved 768 (segment 32); LU 0 current 0, now 2; LU 1 reserved 3,
     * pair 7; LU 2,047 current 5.
     */
    public static void testCachePartitionsHoldWhatTheArrayReported() throws Exception {
        byte[] parts = vendorBody(0x63, 1520);
        putInt(parts, 16, 4096);
        putInt(parts, 24, 2048);
        putInt(parts, 28, 1024);
        putInt(parts, 272, 512);
        putInt(parts, 400, 768);
        parts[592] = 1;
        putInt(parts, 656, 256);
        putInt(parts, 1040, 16);
        putInt(parts, 1168, 32);
        byte[] lus = vendorBody(0x64, 16400);
        java.util.Arrays.fill(lus, 16, 16400, (byte) 0xFF);
        lus[16] = 0;
        lus[16 + 2047] = 5;
        lus[4112 + 1] = 3;
        lus[8208] = 2;
        lus[12304 + 1] = 7;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-63.bin"), modeReply10(parts));
        java.nio.file.Files.write(state.resolve("page-0000-3e-64.bin"), modeReply10(lus));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.CachePartition c = DiskArrayUtilityJNI.QV_GetCachePartition("array1", null);
            eq(16, c.pt_count, "16 partitions");
            eq(4096, c.user_capacity, "user capacity");
            eq(2048, c.free_capa_ctl0, "free on controller 0");
            eq(32, c.current_value.length, "32 current");
            eq(new int[] {1, 256, 512, 1, 16},
               new int[] {c.current_value[0].pt_valid, c.current_value[0].pt_size_min, c.current_value[0].pt_size,
                          c.current_value[0].ctl, c.current_value[0].segment_size}, "partition 0 now");
            eq(768, c.reserve_value[0].pt_size, "partition 0 reserved");
            eq(32, c.reserve_value[0].segment_size, "its segment");
            c.reserve_value[0].pt_size = 0x1234;
            c.reserve_value[0].segment_size = 0x40;
            DiskArrayUtilityJNI.QV_SetCachePartition("array1", null, c);
            plenvor.str.diskarray.CachePartition back = DiskArrayUtilityJNI.QV_GetCachePartition("array1", null);
            eq(0x1234, back.reserve_value[0].pt_size, "set and read back");
            eq(0x40, back.reserve_value[0].segment_size, "segment read back");

            plenvor.str.diskarray.LuCachePartition l = DiskArrayUtilityJNI.QV_GetLuCachePartition("array1", null);
            eq(4096, l.current_prt_num.length, "4,096 LUs");
            eq(new int[] {0, -1, 5, 3, 2, 7},
               new int[] {l.current_prt_num[0], l.current_prt_num[1], l.current_prt_num[2047], l.reserve_prt_num[1],
                          l.now_prt_num[0], l.pair_prt_num[1]}, "LU partitions");
            l.reserve_prt_num[1] = 4;
            DiskArrayUtilityJNI.QV_SetLuCachePartition("array1", null, l);
            eq(4, DiskArrayUtilityJNI.QV_GetLuCachePartition("array1", null).reserve_prt_num[1], "LU set and read back");
        }
    }

    /** The QV700 prefetch table (3E/6C, 52 + 16 x 2,048 bytes): the 8,193 objects hold what the array reported. */
    public static void testPrefetchTuningHoldsWhatTheArrayReported() throws Exception {
        int lus = 2048;
        byte[] body = vendorBody(0x6C, 52 + 16 * lus);
        body[8] = (byte) 0xA5;
        byte[] head = {1, 0, 7, 1, 0, 1};
        System.arraycopy(head, 0, body, 12, head.length);
        byte[] lu0 = {0x12, 0x34, 0x00, 0x10, 1, 0, 1, 1};
        System.arraycopy(lu0, 0, body, 52, lu0.length);
        byte[] last = {0x00, 0x05, 0x00, 0x06, 1, 1, 1, 1};
        System.arraycopy(last, 0, body, 52 + 16 * (lus - 1), last.length);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-6c.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.PrefetchTuning t = DiskArrayUtilityJNI.QV_GetPrefetchTuning("array1", null);
            eq(new int[] {1, 0, 7, 1, 0, 1},
               new int[] {t.multi_stream_read, t.multi_stream_write, t.seq_count, t.next_pre_mode, t.pre_std,
                          t.setting_range}, "the head");
            eq(4096, t.lu.length, "4,096 LUs");
            eq(4096, t.lu_range.length, "4,096 LU ranges");
            eq(0x1234, t.lu[0].pre_size_basis, "LU 0 basis");
            eq(0x10, t.lu[0].pre_size_fixation, "LU 0 fixation");
            eq(6, t.lu[lus - 1].pre_size_fixation, "the last LU");
            t.seq_count = 9;
            DiskArrayUtilityJNI.QV_SetPrefetchTuning("array1", null, t);
            eq(9, DiskArrayUtilityJNI.QV_GetPrefetchTuning("array1", null).seq_count, "set and read back");
        }
    }

    /** The QV700 clock (3E/13, 24 bytes, BCD at 16): the three clock natives on the array. */
    public static void testTheArrayClock() throws Exception {
        byte[] body = vendorBody(0x13, 24);
        for (int i = 4; i < 24; i++) body[i] = (byte) (i & 0x7F);
        byte[] clock = {0x07, 0x12, 0x31, 0x23, 0x59, 0x60};
        System.arraycopy(clock, 0, body, 16, 6);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-13.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.QVTime t = DiskArrayUtilityJNI.QV_GetUnitTime("array1", null);
            eq(new int[] {7, 11, 31, 23, 59, 60}, new int[] {t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec},
               "the array's clock");
            t.tm_year = 26;
            t.tm_mon = 2;
            t.tm_mday = 14;
            t.tm_hour = 15;
            t.tm_min = 9;
            t.tm_sec = 26;
            DiskArrayUtilityJNI.QV_SetUnitTime("array1", null, t);
            plenvor.str.diskarray.QVTime back = DiskArrayUtilityJNI.QV_GetUnitTime("array1", null);
            eq(new int[] {26, 2, 14, 15, 9, 26},
               new int[] {back.tm_year, back.tm_mon, back.tm_mday, back.tm_hour, back.tm_min, back.tm_sec}, "set and read back");
            DiskArrayUtilityJNI.QV_SetUnitTimeNow("array1", null);
            plenvor.str.diskarray.QVTime now = DiskArrayUtilityJNI.QV_GetUnitTime("array1", null);
            ok(now.tm_mon != 2 || now.tm_mday != 14 || now.tm_hour != 15, "the host's time replaced the set one");
        }
    }

    /** The QV600 tuning page (3E/3B, 4,128 bytes): sizes 0x21 / 0x22, read-buffer modes 3 / 4. */
    public static void testTuningParamHoldsWhatTheArrayReported() throws Exception {
        byte[] body = vendorBody(0x3B, 4128);
        body[13] = 0x50;
        byte[] values = {0x21, 0x22, 0x03, 0x04};
        System.arraycopy(values, 0, body, 16, 4);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-3b.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV600", "--revision", "065C/M", "--state", state.toString())) {
            register(sim, 3);
            plenvor.str.diskarray.TuningParam t = DiskArrayUtilityJNI.QV_GetTuningParam("array1");
            eq(new int[] {0, 3, 4, 0x21, 0x22},
               new int[] {t.def_mode, t.reserve_rd_buf_mode, t.current_rd_buf_mode, t.reserve_buf_size, t.current_buf_size},
               "the array's tuning");
            t.reserve_buf_size = 0x30;
            t.reserve_rd_buf_mode = 9;
            DiskArrayUtilityJNI.QV_SetTuningParam("array1", t);
            plenvor.str.diskarray.TuningParam back = DiskArrayUtilityJNI.QV_GetTuningParam("array1");
            eq(0x30, back.reserve_buf_size, "size set and read back");
            eq(9, back.reserve_rd_buf_mode, "mode set and read back");
        }
    }

    /** The QV600 online system parameters (3E/39, 1,544 bytes) with the title "QV ARRAY": read, and a new title read back. */
    public static void testOnlineSystemParamHoldsWhatTheArrayReported() throws Exception {
        byte[] body = vendorBody(0x39, 1544);
        byte[] words = {0x08, 0x00, 0x1A, 0x00, 0x00, 0x00, (byte) 0xFE, (byte) 0xF0, 0x00, 0x00, 0x08, (byte) 0x80};
        System.arraycopy(words, 0, body, 6, words.length);
        put(body, 19, "QV ARRAY");
        body[52] = 0x08;
        byte[] ctl0 = {0x08, 0x20, 0x10};
        System.arraycopy(ctl0, 0, body, 520, 3);
        body[1032] = 0x08;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-39.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV600", "--state", state.toString())) {
            register(sim, 3);
            plenvor.str.diskarray.OnlineSystemParam p = DiskArrayUtilityJNI.QV_GetOnlineSystemParam("array1", null);
            eq("QV ARRAY", p.web_title, "the array's title");
            p.web_title = "RACK 7";
            DiskArrayUtilityJNI.QV_SetOnlineSystemParam("array1", null, p);
            eq("RACK 7", DiskArrayUtilityJNI.QV_GetOnlineSystemParam("array1", null).web_title, "set and read back");
        }
    }

    /** The QV600 online tuning page (3E/3A, 48 + 512 x 32 bytes): sweep 0x11 / 0x22, LU starts 0x10, 0x20, 0x7F. */
    public static void testOnlineTuningHoldsWhatTheArrayReported() throws Exception {
        byte[] body = vendorBody(0x3A, 16432);
        byte[] head = {(byte) 0xA7, 0x00, 0x05, 0x11, 0x22, 0x33};
        System.arraycopy(head, 0, body, 13, head.length);
        byte[] multi = {0x01, 0x05, 0x02, 0x00, 0x04, 0x00};
        System.arraycopy(multi, 0, body, 32, multi.length);
        body[48] = 0x10;
        body[80] = 0x20;
        body[16400] = 0x7F;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-3a.bin"), modeReply10(body));
        try (SimArray sim = SimArray.start("QV600", "--revision", "065C/M", "--state", state.toString())) {
            register(sim, 3);
            plenvor.str.diskarray.OnlineTuningParam t = DiskArrayUtilityJNI.QV_GetOnlineTuningParam("array1", null);
            eq(0x11, t.dir_sweep, "sweep");
            eq(0x22, t.dir_sweep_stop, "sweep stop");
            eq(2048, t.lu.length, "2,048 LU entries");
            eq(new int[] {0x10, 0x20, 0x7F}, new int[] {t.lu[0].pre_start, t.lu[1].pre_start, t.lu[511].pre_start},
               "LU starts");
            t.dir_sweep = 0x44;
            t.lu[1].pre_start = 0x66;
            DiskArrayUtilityJNI.QV_SetOnlineTuningParam("array1", null, t);
            plenvor.str.diskarray.OnlineTuningParam back = DiskArrayUtilityJNI.QV_GetOnlineTuningParam("array1", null);
            eq(0x44, back.dir_sweep, "sweep set and read back");
            eq(0x66, back.lu[1].pre_start, "LU 1 set and read back");
        }
    }

    /** A stored group-1 page as the array answers MODE SENSE (6): the 12-byte header (an 8-byte block descriptor), then the body. */
    static byte[] modeReply6(byte[] body) {
        byte[] r = new byte[12 + body.length];
        r[0] = (byte) (r.length - 1);
        r[3] = 8;
        System.arraycopy(body, 0, r, 12, body.length);
        return r;
    }

    static byte[] group1Body(int page, int size) {
        byte[] b = new byte[size];
        b[0] = (byte) page;
        b[1] = (byte) (size - 2);
        return b;
    }

    /** Online verify of a QV600 (page 35: test on, skip verify on) and the control page 0A of an RE500's LUN 7. */
    public static void testOnlineVerifyAndPage0A() throws Exception {
        byte[] verify = group1Body(0x35, 8);
        verify[3] = 0x13;
        verify[5] = (byte) 0x80;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-35-00.bin"), modeReply6(verify));
        try (SimArray sim = SimArray.start("QV600", "--revision", "065C/M", "--state", state.toString())) {
            register(sim, 3);
            plenvor.str.diskarray.OnlineVerify v = DiskArrayUtilityJNI.QV_GetOnlineVerify("array1", null);
            eq(-128, v.test, "test: the signed byte 0x80");
            eq(10, v.idling_time, "idling time");
            eq(1, v.skip_verify, "skip verify");
            v.test = 1;
            v.idling_time = 0;
            v.skip_verify = 0;
            DiskArrayUtilityJNI.QV_SetOnlineVerify("array1", null, v);
            plenvor.str.diskarray.OnlineVerify back = DiskArrayUtilityJNI.QV_GetOnlineVerify("array1", null);
            eq(0, back.skip_verify, "skip verify set and read back");
            ok(back.test != -128, "test switched off: " + back.test);
        }
        byte[] control = group1Body(0x0A, 8);
        control[3] = (byte) 0xF0;
        java.nio.file.Path state2 = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state2.resolve("page-0007-0a-00.bin"), modeReply6(control));
        try (SimArray sim = SimArray.start("RE500", "--state", state2.toString())) {
            register(sim, 2);
            plenvor.str.diskarray.ModeSelSns_Page0A p = DiskArrayUtilityJNI.QV_ModeSensePage0A("array1", 7);
            eq(0, p.queue_error, "queue error of LUN 7");
            p.queue_error = 1;
            DiskArrayUtilityJNI.QV_ModeSelectPage0A("array1", 7, p);
            eq(1, DiskArrayUtilityJNI.QV_ModeSensePage0A("array1", 7).queue_error, "set and read back");
        }
    }

    /** Page 3B of a QV700 (240 bytes; staging 0x0102, 0x0304, 0x0506; next 0x18 and head size 0x19 at 24-25). */
    public static void testPrefetchInformationHoldsWhatTheArrayReported() throws Exception {
        byte[] body = group1Body(0x3B, 240);
        body[1] = (byte) 0xEE;
        byte[] at12 = {1, 2, 3, 4, 5, 6, 0x77, (byte) 0x88, 0x14, 0x15, (byte) 0x99};
        System.arraycopy(at12, 0, body, 12, at12.length);
        body[24] = 0x18;
        body[25] = 0x19;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3b-00.bin"), modeReply6(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.PrefetchInformation p = DiskArrayUtilityJNI.QV_GetPrefetchInformation("array1", null);
            eq(new int[] {0x0102, 0x0304, 0x0506, 0x18, 0x19},
               new int[] {p.stg_rd0, p.stg_rd1, p.stg_rd5, p.stg_next, p.stg_hed_size}, "the array's staging");
            p.stg_rd1 = 0x0A0B;
            DiskArrayUtilityJNI.QV_SetPrefetchInformation("array1", null, p);
            eq(0x0A0B, DiskArrayUtilityJNI.QV_GetPrefetchInformation("array1", null).stg_rd1, "set and read back");
        }
    }

    static byte[] bytes(int... v) {
        byte[] b = new byte[v.length];
        for (int i = 0; i < v.length; i++) b[i] = (byte) v[i];
        return b;
    }

    /**
     * User LAN (3E/75) and maintenance LAN (3E/71, 3E/72) of a simulated QV700: what the
     * array reported, and a maintenance address set and read back.
     */
    public static void testUserAndMaintenanceLan() throws Exception {
        byte[] user = vendorBody(0x75, 256);
        System.arraycopy(bytes(0xC0, 0xA8, 1, 10, 255, 255, 255, 0, 0xC0, 0xA8, 1, 1, 0xC0, 0xA8, 1, 11, 255, 255, 255, 0,
                               0xC0, 0xA8, 1, 1), 0, user, 16, 24);
        System.arraycopy(bytes(0xC0, 0xA8, 2, 10, 255, 255, 0, 0, 0xC0, 0xA8, 2, 1, 0xC0, 0xA8, 2, 11, 255, 255, 0, 0,
                               0xC0, 0xA8, 2, 1), 0, user, 64, 24);
        user[96] = 1;
        user[97] = 2;
        user[40] = (byte) 0x80;
        user[41] = (byte) 0xC0;
        user[88] = (byte) 0x90;
        user[89] = (byte) 0xD0;
        user[100] = 1;
        user[101] = 3;
        byte[] mainte = vendorBody(0x71, 256);
        System.arraycopy(bytes(0x0A, 1, 2, 3, 0xC0, 0xA8, 0, 0xC9), 0, mainte, 16, 8);
        System.arraycopy(bytes(0x0A, 9, 8, 7, 1, 2), 0, mainte, 64, 6);
        byte[] avail = vendorBody(0x72, 256);
        avail[9] = 2;
        System.arraycopy(bytes(0x0B, 0x0C), 0, avail, 16, 2);
        System.arraycopy(bytes(0x0A, 0, 0, 0, 0x0A, 1, 0, 0), 0, avail, 48, 8);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3e-75.bin"), modeReply10(user));
        java.nio.file.Files.write(state.resolve("page-0000-3e-71.bin"), modeReply10(mainte));
        java.nio.file.Files.write(state.resolve("page-0000-3e-72.bin"), modeReply10(avail));
        // The TCP connections the user-LAN write looks at (3E/77): none.
        java.nio.file.Files.write(state.resolve("page-0000-3e-77.bin"), modeReply10(vendorBody(0x77, 1312)));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.QVUserLANInformation u = DiskArrayUtilityJNI.QV_GetQVUserLANInformation("array1", null);
            eq(2, u.ctl.length, "two controllers");
            eq("192.168.1.10", u.ctl[0].current_ipaddress, "controller 0 address");
            eq("255.255.255.0", u.ctl[0].current_subnet, "its mask");
            eq("192.168.2.11", u.ctl[1].set_ipaddress, "controller 1 address to set");
            eq(1, u.ctl[0].setting_result, "controller 0 result");
            eq(2, u.ctl[1].setting_result, "controller 1 result");
            u.ctl[0].set_ipaddress = "192.168.3.10";
            DiskArrayUtilityJNI.QV_SetQVUserLANInformation("array1", null, u);
            eq("192.168.3.10", DiskArrayUtilityJNI.QV_GetQVUserLANInformation("array1", null).ctl[0].set_ipaddress,
               "user LAN set and read back");

            plenvor.str.diskarray.MainteLanInfo m = DiskArrayUtilityJNI.QV_GetMainteLanInfo("array1", null);
            eq("10.1.2.3", m.current_ctl[0].ip_address, "maintenance address of controller 0");
            eq("192.168.0.201", m.current_ctl[1].ip_address, "of controller 1");
            eq(1, m.current_ctl[0].connect_status, "its state");
            eq("10.9.8.7", m.setting_ctl0.ip_addr, "the next address");
            plenvor.str.diskarray.MainteLanAvailableList a = DiskArrayUtilityJNI.QV_GetMainteLanAvailableList("array1", null);
            eq(2, a.available_count, "two networks");
            eq("10.1.0.0", a.available_network[1].ip_addr, "the second");
            eq(0x0C, a.available_host_ctl[1].host_address, "controller 1 host");
            plenvor.str.diskarray.MainteIPAddress next = new plenvor.str.diskarray.MainteIPAddress();
            next.ip_addr = "10.0.0.20";
            DiskArrayUtilityJNI.QV_SetMainteIPAddress("array1", null, next);
            eq("10.0.0.20", DiskArrayUtilityJNI.QV_GetMainteLanInfo("array1", null).setting_ctl0.ip_addr, "set and read back");
        }
    }

    /** The controller LAN block of a simulated QV700 (page 3B, group 1, at 200): read, and an address set and read back. */
    public static void testLanInformationHoldsWhatTheArrayReported() throws Exception {
        byte[] body = group1Body(0x3B, 240);
        body[1] = (byte) 0xEE;
        System.arraycopy(bytes(0x0A, 1, 0, 5, 0xFF, 0xFF, 0, 0, 0x0A, 1, 0, 1, 0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC, 0x03, 0x01,
                               0x90), 0, body, 200, 21);
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3b-00.bin"), modeReply6(body));
        try (SimArray sim = SimArray.start("QV700", "--state", state.toString())) {
            register(sim, 4);
            plenvor.str.diskarray.LANInformation l = DiskArrayUtilityJNI.QV_GetLANInformation("array1", null, 0);
            eq("10.1.0.5", l.ip_address, "address");
            eq("255.255.0.0", l.subnet, "mask");
            eq("10.1.0.1", l.gateway, "gateway");
            eq("00:11:22:AA:BB:CC", l.ether, "MAC");
            eq(2, l.dhcp, "DHCP");
            l.dhcp = 0;
            l.ip_address = "10.1.0.9";
            DiskArrayUtilityJNI.QV_SetLANInformation("array1", null, 0, l, 0);
            eq("10.1.0.9", DiskArrayUtilityJNI.QV_GetLANInformation("array1", null, 0).ip_address, "set and read back");
        }
    }

    /** Transfer control of an RE500 with a SCSI revision (page 3B): port 0 board 1 at rate 5; a set read back. */
    public static void testSyncControlOnAScsiRE500() throws Exception {
        byte[] body = group1Body(0x3B, 240);
        body[54] = (byte) 0x80;
        body[226] = 0x10;
        body[228] = 0x60;
        body[230] = 0x30;
        body[234] = (byte) 0x80;
        java.nio.file.Path state = java.nio.file.Files.createTempDirectory("brelmoxj-state");
        java.nio.file.Files.write(state.resolve("page-0000-3b-00.bin"), modeReply6(body));
        try (SimArray sim = SimArray.start("RE500", "--revision", "0540/A", "--state", state.toString())) {
            register(sim, 2);
            plenvor.str.diskarray.SyncControl c = DiskArrayUtilityJNI.QV_GetSyncControl("array1", 0);
            eq(4, c.port_val.length, "four ports");
            eq(1, c.port_val[0].board_type, "port 0 board");
            eq(5, c.port_val[0].rate, "its rate");
            eq(0, c.port_val[1].board_type, "beyond the unit's port");
            // The rate of the port's own board (1; rates 6 and 7 read as 5 on it).
            c.port_val[0].rate = 3;
            DiskArrayUtilityJNI.QV_SetSyncControl("array1", 0, c, 1);
            plenvor.str.diskarray.SyncControl back = DiskArrayUtilityJNI.QV_GetSyncControl("array1", 0);
            eq(3, back.port_val[0].rate, "set and read back");
        }
    }
}

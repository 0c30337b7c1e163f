package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.LANInformation;
import plenvor.str.diskarray.LANInformationEx;
import plenvor.str.diskarray.LANPortNumber;
import plenvor.str.diskarray.LanDetail;
import plenvor.str.diskarray.MainteIPAddress;
import plenvor.str.diskarray.MainteLanInfo;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.QVTime;
import plenvor.str.diskarray.QVUserLANInformation;
import plenvor.str.diskarray.SyncControl;
import plenvor.str.diskarray.SyncPort;
import plenvor.str.diskarray.TimeInfo;
import plenvor.str.diskarray.TimeZoneList;

/** The LAN, maintenance LAN, port, transfer control, time and clock natives over the fake library. */
public final class NetworkTest {
    private NetworkTest() {}

    static final String PKG = "plenvor/str/diskarray/";

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0x60 + i);
        return s;
    }

    static String str(byte[] b) {
        return new String(b, java.nio.charset.StandardCharsets.ISO_8859_1);
    }

    static final class Row {
        final String fn;
        final boolean session;
        final Check.Call call;
        final int[] ints;

        Row(String fn, boolean session, Check.Call call, int... ints) {
            this.fn = fn;
            this.session = session;
            this.call = call;
            this.ints = ints;
        }
    }

    static Row[] rows() {
        QVSessionInfo s = session();
        return new Row[] {
            new Row("QV_GetLANInformation", true, () -> DiskArrayUtilityJNI.QV_GetLANInformation("u", s, 1), 1),
            new Row("QV_SetLANInformation", true,
                    () -> DiskArrayUtilityJNI.QV_SetLANInformation("u", s, 1, new LANInformation(), 9), 1, 9),
            new Row("QV_GetLANInformationEx", false, () -> DiskArrayUtilityJNI.QV_GetLANInformationEx("u")),
            new Row("QV_SetLANInformationEx", false,
                    () -> DiskArrayUtilityJNI.QV_SetLANInformationEx("u", new LANInformationEx())),
            new Row("QV_GetQVUserLANInformation", true, () -> DiskArrayUtilityJNI.QV_GetQVUserLANInformation("u", s)),
            new Row("QV_SetQVUserLANInformation", true,
                    () -> DiskArrayUtilityJNI.QV_SetQVUserLANInformation("u", s, new QVUserLANInformation())),
            new Row("QV_GetLANPortNumber", true, () -> DiskArrayUtilityJNI.QV_GetLANPortNumber("u", s)),
            new Row("QV_SetLANPortNumber", true,
                    () -> DiskArrayUtilityJNI.QV_SetLANPortNumber("u", s, 0, new LANPortNumber()), 0),
            new Row("QV_GetMainteLanInfo", true, () -> DiskArrayUtilityJNI.QV_GetMainteLanInfo("u", s)),
            new Row("QV_SetMainteIPAddress", true,
                    () -> DiskArrayUtilityJNI.QV_SetMainteIPAddress("u", s, new MainteIPAddress())),
            new Row("QV_GetMainteLanAvailableList", true, () -> DiskArrayUtilityJNI.QV_GetMainteLanAvailableList("u", s)),
            new Row("QV_GetSyncControl", false, () -> DiskArrayUtilityJNI.QV_GetSyncControl("u", 1), 1),
            new Row("QV_SetSyncControl", false,
                    () -> DiskArrayUtilityJNI.QV_SetSyncControl("u", 1, new SyncControl(), 3), 1, 3),
            new Row("QV_GetTimeZoneList", true, () -> DiskArrayUtilityJNI.QV_GetTimeZoneList("u", s)),
            new Row("QV_GetTimeInfo", true, () -> DiskArrayUtilityJNI.QV_GetTimeInfo("u", s)),
            new Row("QV_SetTimeInfo", true, () -> DiskArrayUtilityJNI.QV_SetTimeInfo("u", s, new TimeInfo())),
            new Row("QV_GetUnitTime", true, () -> DiskArrayUtilityJNI.QV_GetUnitTime("u", s)),
            new Row("QV_SetUnitTime", true, () -> DiskArrayUtilityJNI.QV_SetUnitTime("u", s, new QVTime())),
            new Row("QV_SetUnitTimeNow", true, () -> DiskArrayUtilityJNI.QV_SetUnitTimeNow("u", s)),
        };
    }

    public static void testEveryNativeCallsItsFunction() throws Exception {
        for (Row r : rows()) {
            Fake.reset();
            r.call.run();
            eq(1, Fake.calls(r.fn), r.fn + " called");
            eq("u", str(Fake.strings(r.fn)[0]), r.fn + " unit");
            ok(Arrays.equals(r.ints, Fake.ints(r.fn)), r.fn + " ints " + Arrays.toString(Fake.ints(r.fn)));
            if (r.session) ok(Fake.session(r.fn)[31] == 0x7F, r.fn + " session block");
            for (int code : new int[] {279, 4}) {
                Fake.script(r.fn, code);
                eq(code, code(r.call, r.fn + " " + code), r.fn + " throws " + code);
            }
            Fake.script(r.fn, 0xFFFF);
            ok(thrown(r.call, r.fn) instanceof OutOfMemoryError, r.fn + " 0xFFFF");
            Fake.script(r.fn, 256);
            r.call.run();
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testLanInformationExOfOneControllerIsSentWithTheOtherZero() throws Exception {
        // ctl of one element: controller 0 as Java has it, controller 1 zero, as a C
        // caller's record (LanDetail: dhcp, four texts of 16, 16, 16 and 18 bytes,
        // duplex_type, link_speed; 72 bytes).
        plenvor.str.diskarray.LanDetail d = new plenvor.str.diskarray.LanDetail();
        d.dhcp = 1;
        d.ip_address = "10.0.0.5";
        d.link_speed = 3;
        LANInformationEx one = new LANInformationEx();
        one.ctl = new plenvor.str.diskarray.LanDetail[] {d};
        DiskArrayUtilityJNI.QV_SetLANInformationEx("u", one);
        eq(1, Fake.calls("QV_SetLANInformationEx"), "sent");
        byte[] expected = new byte[144];
        expected[0] = 1;
        System.arraycopy("10.0.0.5".getBytes(java.nio.charset.StandardCharsets.US_ASCII), 0, expected, 4, 8);
        expected[4 + 66 + 1] = 3;
        eq(expected, Fake.record("QV_SetLANInformationEx", 0), "controller 1 zero");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testByteFieldsAndTexts() throws Exception {
        byte[] lan = new byte[80];
        lan[0] = (byte) 0xFF;
        lan[67] = (byte) 0xFE;
        Fake.script("QV_GetLANInformation", 0, lan, 0);
        LANInformation l = DiskArrayUtilityJNI.QV_GetLANInformation("u", session(), 0);
        eq(-1, l.dhcp, "dhcp signed");
        eq(-2, l.lan_connect, "lan_connect signed");
        byte[] ex = new byte[Kit.size(PKG + "LANInformationEx")];
        int detail = ex.length / 2;
        ex[4 + 66] = (byte) 0xFF; // duplex_type after dhcp and the four texts
        Fake.script("QV_GetLANInformationEx", 0, ex, 0);
        eq(255, DiskArrayUtilityJNI.QV_GetLANInformationEx("u").ctl[0].duplex_type, "duplex_type unsigned");
        ok(detail > 0, "LanDetail size");
        Fake.script("QV_GetSyncControl", 0, new byte[] {(byte) 0x80, (byte) 0x80, 0, 0, 0, 0, 0, 0}, 0);
        SyncPort p = DiskArrayUtilityJNI.QV_GetSyncControl("u", 0).port_val[0];
        eq(-128, p.board_type, "board_type signed");
        eq(128, p.rate, "rate unsigned");

        SyncControl six = new SyncControl();
        six.port_val = new SyncPort[6];
        for (int i = 0; i < 6; i++) {
            six.port_val[i] = new SyncPort();
            six.port_val[i].rate = 300 + i;
        }
        DiskArrayUtilityJNI.QV_SetSyncControl("u", 0, six, 0);
        byte[] c = Fake.record("QV_SetSyncControl", 0);
        eq(8, c.length, "SyncControl size");
        eq(44, c[1], "rate 300 is 44");
        eq(47, c[7], "the fourth entry from the fourth element");

        TimeInfo t = new TimeInfo();
        t.timezoneinfo.placename = repeat('p', 130);
        DiskArrayUtilityJNI.QV_SetTimeInfo("u", session(), t);
        byte[] tb = Fake.record("QV_SetTimeInfo", 0);
        eq(repeat('p', 127), str(Arrays.copyOfRange(tb, 12, 139)), "placename cut to 127");
        eq(0, tb[139], "placename NUL");
    }

    public static void testIncompleteRecordsAreRefused() throws Exception {
        SyncControl two = new SyncControl();
        two.port_val = new SyncPort[] {new SyncPort(), new SyncPort()};
        byte[] out = new byte[8];
        Arrays.fill(out, (byte) 0x55);
        int rc = Kit.read(PKG + "SyncControl", two, out);
        eq(0, rc >> 1, "make_SyncControl with two elements returns 0");
        eq(0x55, out[4] & 0xFF, "entries 2 and 3 untouched");
        // Sent with entries 2 and 3 zero (a null element is refused: see the next test).
        two.port_val[1].rate = 7;
        DiskArrayUtilityJNI.QV_SetSyncControl("u", 0, two, 0);
        eq(new byte[] {0, 0, 0, 7, 0, 0, 0, 0}, Fake.record("QV_SetSyncControl", 0), "two elements sent, entries 2 and 3 zero");

        MainteLanInfo m = new MainteLanInfo();
        m.setting_ctl0 = null;
        m.current_nnc[3].valid_index = 5;
        byte[] mb = new byte[Kit.size(PKG + "MainteLanInfo")];
        rc = Kit.read(PKG + "MainteLanInfo", m, mb);
        eq(-1, rc >> 1, "null setting_ctl0: -1");
        eq(5, ByteBuffer.wrap(mb).order(ByteOrder.nativeOrder()).getInt(48 + 3 * 24), "after both address arrays");

        LANInformation missing = new LANInformation();
        missing.gateway = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetLANInformation("u", session(), 0, missing, 0), "text"), "null text");

        eq(-1, code(() -> DiskArrayUtilityJNI.QV_SetUnitTime("u", session(), null), "null time"), "null QVTime: -1");
        eq(0, Fake.calls("QV_SetUnitTime") + Fake.calls("QV_SetLANInformation"), "not called");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testANullElementIsRefusedBeforeTheLibraryIsCalled() throws Exception {
        // A null element of a record array is an element that cannot be read: the native
        // refuses the record with 2817 and the library function is not called.
        LANInformationEx ex = new LANInformationEx();
        ex.ctl = new LanDetail[] {new LanDetail(), null};
        QVUserLANInformation user = new QVUserLANInformation();
        user.ctl[1] = null;
        LANPortNumber port = new LANPortNumber();
        port.ctl[0] = null;
        SyncControl sync = new SyncControl();
        sync.port_val[2] = null;
        sync.port_val[3].board_type = 5;
        TimeInfo time = new TimeInfo();
        time.ntpinfo[1] = null;
        Object[][] cases = {
            {"QV_SetLANInformationEx", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetLANInformationEx("u", ex)},
            {"QV_SetQVUserLANInformation",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_SetQVUserLANInformation("u", session(), user)},
            {"QV_SetLANPortNumber", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetLANPortNumber("u", session(), 0, port)},
            {"QV_SetSyncControl", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetSyncControl("u", 0, sync, 0)},
            {"QV_SetTimeInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetTimeInfo("u", session(), time)},
        };
        for (Object[] c : cases) {
            String fn = (String) c[0];
            eq(2817, code((Check.Call) c[1], fn), fn + ": a null element refused");
            eq(0, Fake.calls(fn), fn + " not called");
        }
        eq(-1, Kit.read(PKG + "LANInformationEx", ex, new byte[Kit.size(PKG + "LANInformationEx")]) >> 1,
           "make_LANInformationEx of a null element: -1");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testResultsAndClock() throws Exception {
        TimeZoneList z = DiskArrayUtilityJNI.QV_GetTimeZoneList("u", session());
        eq(100, z.timezoneinfo.length, "always 100 time zones");
        ok(z.timezoneinfo[99] != null, "every entry built");
        Fake.script("QV_GetUnitTime", 256);
        ok(DiskArrayUtilityJNI.QV_GetUnitTime("u", session()) == null, "256: null, nothing thrown");
        ByteBuffer b = ByteBuffer.allocate(36).order(ByteOrder.nativeOrder());
        for (int i = 0; i < 9; i++) b.putInt(i + 1);
        Fake.script("QV_GetUnitTime", 0, b.array(), 0);
        QVTime t = DiskArrayUtilityJNI.QV_GetUnitTime("u", session());
        ok(t.tm_sec == 1 && t.tm_year == 6 && t.tm_isdst == 9, "time fields");
        t.tm_mday = 28;
        DiskArrayUtilityJNI.QV_SetUnitTime("u", session(), t);
        eq(28, ByteBuffer.wrap(Fake.record("QV_SetUnitTime", 0)).order(ByteOrder.nativeOrder()).getInt(12), "tm_mday");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SetUnitTimeNow(null, session()), "null unit"), "null unit 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetUnitTime(repeat('x', 65), session()), "65"), "65-byte unit 258");
    }

    /** make_ConstiteLanInfo: the two ints, the file name whole up to 255 bytes; a longer or null name is 2817. */
    public static void testLanListArgument() throws Exception {
        Object[][] cases = {{repeat('a', 255), 0}, {"/tmp/lan.txt", 0}, {"", 0}, {repeat('b', 256), 2817},
                            {repeat('c', 300), 2817}, {null, 2817}};
        for (Object[] c : cases) {
            plenvor.str.diskarray.ConstiteLanInfo info = new plenvor.str.diskarray.ConstiteLanInfo();
            info.set_mode = 7;
            info.logout_instruction = -1;
            info.filename = (String) c[0];
            byte[] out = new byte[264];
            String what = "filename of " + (c[0] == null ? "null" : ((String) c[0]).length() + " bytes");
            eq((long) (Integer) c[1], Kit.makeConstiteLanInfo(info, out), what);
            eq(7, ByteBuffer.wrap(out).order(ByteOrder.nativeOrder()).getInt(0), what + ": set_mode read first");
            eq(-1, ByteBuffer.wrap(out).order(ByteOrder.nativeOrder()).getInt(4), what + ": logout_instruction");
            if ((Integer) c[1] == 0) eq(cText((String) c[0], 256), java.util.Arrays.copyOfRange(out, 8, 264), what + " whole");
        }
        eq(264, Kit.size(PKG + "ConstiteLanInfo"), "264 bytes");
    }
}

package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.DiscoverEntry;
import plenvor.str.diskarray.DiscoverUnit;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.GUIInitialize;
import plenvor.str.diskarray.QVLabel;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.QVUnitParam;
import plenvor.str.diskarray.QVUserInfo;
import plenvor.str.diskarray.QVUserRegist;

/** The registry, discovery, session, array-user, password, log and home-file natives over the fake library. */
public final class RegistryTest {
    private RegistryTest() {}

    static QVUnitParam param() {
        QVUnitParam p = new QVUnitParam();
        p.unit_name = "array1";
        p.group_name = "grp";
        p.connect_type = 17;
        p.qv_type = 4;
        p.device_type = 255;
        p.unit_conf = 1;
        p.alert = 1;
        p.ctl0 = "10.0.0.1";
        p.ctl1 = "10.0.0.2";
        p.serial = "SN000123";
        return p;
    }

    /** The 256 C bytes of param(), from the record's byte table. */
    static byte[] paramBytes() {
        byte[] b = new byte[256];
        System.arraycopy(cText("array1", 65), 0, b, 0, 65);
        System.arraycopy(cText("grp", 17), 0, b, 65, 17);
        b[82] = 17;
        b[83] = 4;
        b[84] = (byte) 255;
        b[85] = 1;
        b[86] = 1;
        System.arraycopy(cText("10.0.0.1", 80), 0, b, 87, 80);
        System.arraycopy(cText("10.0.0.2", 80), 0, b, 167, 80);
        System.arraycopy(cText("SN000123", 9), 0, b, 247, 9);
        return b;
    }

    static QVUserInfo user(String name, String pw) {
        QVUserInfo u = new QVUserInfo();
        u.user = name;
        u.passwd = pw;
        return u;
    }

    static byte[] userBytes(String name, String pw) {
        byte[] b = new byte[34];
        System.arraycopy(cText(name, 17), 0, b, 0, 17);
        System.arraycopy(cText(pw, 17), 0, b, 17, 17);
        return b;
    }

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0x40 + i);
        return s;
    }

    static byte[] ints(int... v) {
        ByteBuffer b = ByteBuffer.allocate(4 * v.length).order(ByteOrder.nativeOrder());
        for (int x : v) b.putInt(x);
        return b.array();
    }

    static String str(byte[] b) {
        return new String(b, java.nio.charset.StandardCharsets.ISO_8859_1);
    }

    /** One native: its call, the strings, records and ints the fake must see. */
    static final class Row {
        final String fn;
        final Check.Call call;
        final String[] strings;
        final byte[][] records;
        final int[] ints;

        Row(String fn, Check.Call call, String[] strings, byte[][] records, int[] ints) {
            this.fn = fn;
            this.call = call;
            this.strings = strings;
            this.records = records;
            this.ints = ints;
        }
    }

    static Row row(String fn, Check.Call call, String[] s, byte[][] r, int... i) {
        return new Row(fn, call, s, r, i);
    }

    static final String[] NONE = {};
    static final byte[][] NO_RECORD = {};

    static Row[] rows() {
        DiscoverEntry e = new DiscoverEntry();
        e.connect_type = 17;
        e.ip_dev = "192.168.0.10";
        byte[] eb = new byte[81];
        eb[0] = 17;
        System.arraycopy(cText("192.168.0.10", 80), 0, eb, 1, 80);
        GUIInitialize g = new GUIInitialize();
        g.torq_path = "/opt/torq";
        String wide = repeat('w', 1023);
        return new Row[] {
            row("QV_GetUnitParam", () -> DiskArrayUtilityJNI.QV_GetUnitParam("u1"), new String[] {"u1"}, NO_RECORD),
            row("QV_UnitAdd", () -> DiskArrayUtilityJNI.QV_UnitAdd(param()), NONE, new byte[][] {paramBytes()}),
            row("QV_UnitAddByIP", () -> DiskArrayUtilityJNI.QV_UnitAddByIP(param()), NONE, new byte[][] {paramBytes()}),
            row("QV_UnitChange", () -> DiskArrayUtilityJNI.QV_UnitChange(wide, param()), new String[] {wide},
                new byte[][] {paramBytes()}),
            row("QV_UnitChangeByIP", () -> DiskArrayUtilityJNI.QV_UnitChangeByIP("u1", param()), new String[] {"u1"},
                new byte[][] {paramBytes()}),
            row("QV_UnitDelete", () -> DiskArrayUtilityJNI.QV_UnitDelete("u1"), new String[] {"u1"}, NO_RECORD),
            row("QV_DiscoverUnitInformation", () -> DiskArrayUtilityJNI.QV_DiscoverUnitInformation(e), NONE,
                new byte[][] {eb}),
            row("QV_DiscoverUnitInformationEx", () -> DiskArrayUtilityJNI.QV_DiscoverUnitInformationEx(e), NONE,
                new byte[][] {eb}),
            row("QV_KeepSession", () -> DiskArrayUtilityJNI.QV_KeepSession("u1", session()), new String[] {"u1"},
                NO_RECORD),
            row("QV_LoginQVUnit", () -> DiskArrayUtilityJNI.QV_LoginQVUnit(wide, 1, user("root", "secret")),
                new String[] {wide}, new byte[][] {userBytes("root", "secret")}, 1),
            row("QV_GetLoginUser", () -> DiskArrayUtilityJNI.QV_GetLoginUser("u1", 0), new String[] {"u1"}, NO_RECORD, 0),
            row("QV_LogoutQVUnit", () -> DiskArrayUtilityJNI.QV_LogoutQVUnit("u1", 1), new String[] {"u1"}, NO_RECORD, 1),
            row("QV_CheckLogin", () -> DiskArrayUtilityJNI.QV_CheckLogin("u1", -1), new String[] {"u1"}, NO_RECORD, -1),
            row("QV_GetUserInformation", () -> DiskArrayUtilityJNI.QV_GetUserInformation("u1", 0), new String[] {"u1"},
                NO_RECORD, 0),
            row("QV_RegistUser", () -> DiskArrayUtilityJNI.QV_RegistUser("u1", 0, user("user1", "pass1")),
                new String[] {"u1"}, new byte[][] {userBytes("user1", "pass1")}, 0),
            row("QV_ChangeUser",
                () -> DiskArrayUtilityJNI.QV_ChangeUser("u1", 1, user("user1", "pass1"), user("user2", "pass2")),
                new String[] {"u1"}, new byte[][] {userBytes("user1", "pass1"), userBytes("user2", "pass2")}, 1),
            row("QV_DeleteUser", () -> DiskArrayUtilityJNI.QV_DeleteUser("u1", 0, user("user1", "")),
                new String[] {"u1"}, new byte[][] {userBytes("user1", "")}, 0),
            row("QV_DeleteAllUser", () -> DiskArrayUtilityJNI.QV_DeleteAllUser("u1", 1), new String[] {"u1"}, NO_RECORD, 1),
            row("QV_ResetLogin", () -> DiskArrayUtilityJNI.QV_ResetLogin("u1", 0), new String[] {"u1"}, NO_RECORD, 0),
            row("QV_PasswdCheck", () -> DiskArrayUtilityJNI.QV_PasswdCheck("pw1"), new String[] {"pw1"}, NO_RECORD),
            row("QV_PasswdChange", () -> DiskArrayUtilityJNI.QV_PasswdChange("pw2"), new String[] {"pw2"}, NO_RECORD),
            row("QV_AppLogPut", () -> DiskArrayUtilityJNI.QV_AppLogPut("app"), new String[] {"app"}, NO_RECORD),
            row("QV_ErrLogPut", () -> DiskArrayUtilityJNI.QV_ErrLogPut("err"), new String[] {"err"}, NO_RECORD),
            row("QV_ErrLogDelete", () -> DiskArrayUtilityJNI.QV_ErrLogDelete(), NONE, NO_RECORD),
            row("QV_EnvironmentCheck", () -> DiskArrayUtilityJNI.QV_EnvironmentCheck(), NONE, NO_RECORD),
            row("QV_VelkorCheck", () -> DiskArrayUtilityJNI.QV_VelkorCheck(), NONE, NO_RECORD),
            row("QV_JavaVersionCheck", () -> DiskArrayUtilityJNI.QV_JavaVersionCheck("17.0.9"), new String[] {"17.0.9"},
                NO_RECORD),
            row("QV_GUIInitialize", () -> DiskArrayUtilityJNI.QV_GUIInitialize(g), NONE,
                new byte[][] {cText("/opt/torq", 250)}),
            row("QV_GetFileText", () -> DiskArrayUtilityJNI.QV_GetFileText("notes"), new String[] {"notes"}, NO_RECORD),
            row("QV_GetFileLine", () -> DiskArrayUtilityJNI.QV_GetFileLine("notes", 40), new String[] {"notes"},
                NO_RECORD, 40),
            row("QV_ExistFile", () -> DiskArrayUtilityJNI.QV_ExistFile("/tmp/x"), new String[] {"/tmp/x"}, NO_RECORD),
            row("QV_ModifyInfo", () -> DiskArrayUtilityJNI.QV_ModifyInfo("QV700", 16), new String[] {"QV700"},
                NO_RECORD, 16),
            row("QV_GetLabelList", () -> DiskArrayUtilityJNI.QV_GetLabelList(), NONE, NO_RECORD),
            row("QV_GetLabelList2", () -> DiskArrayUtilityJNI.QV_GetLabelList2(), NONE, NO_RECORD),
            row("QV_BlockToByte", () -> DiskArrayUtilityJNI.QV_BlockToByte(1, 2, -3), NONE, NO_RECORD, 1, 2, -3),
            row("QV_APIRevision", () -> DiskArrayUtilityJNI.QV_APIRevision(), NONE, NO_RECORD),
            row("QV_GetUnitCount", () -> DiskArrayUtilityJNI.QV_GetUnitCount(), NONE, NO_RECORD),
            row("QV_GetUnitParamTable", () -> DiskArrayUtilityJNI.QV_GetUnitParamTable(3), NONE, NO_RECORD, 3),
        };
    }

    public static void testEveryNativeReachesItsFunctionWithItsArguments() throws Exception {
        for (Row r : rows()) {
            Fake.reset();
            r.call.run();
            eq(1, Fake.calls(r.fn), r.fn + " called once");
            byte[][] s = Fake.strings(r.fn);
            eq(r.strings.length, s.length, r.fn + " strings");
            for (int i = 0; i < s.length; i++) eq(r.strings[i], str(s[i]), r.fn + " string " + i);
            for (int i = 0; i < r.records.length; i++)
                ok(Arrays.equals(r.records[i], Fake.record(r.fn, i)), r.fn + " record " + i + " bytes");
            ok(Arrays.equals(r.ints, Fake.ints(r.fn)), r.fn + " ints " + Arrays.toString(Fake.ints(r.fn)));
            if (r.fn.equals("QV_KeepSession")) {
                byte[] sb = Fake.session(r.fn);
                ok(sb != null && sb.length == 32 && sb[0] == 0x40 && sb[31] == 0x5F, "session block passed");
            }
        }
    }

    public static void testResultsAreThrownAndNotFailuresGiveNothing() throws Exception {
        for (Row r : rows()) {
            for (int code : new int[] {4, 0x40000}) {
                Fake.script(r.fn, code);
                eq(code, code(r.call, r.fn + " " + code), r.fn + " throws " + code);
            }
            Fake.script(r.fn, 0xFFFF);
            if (!r.fn.equals("QV_GetUnitParamTable")) {
                Throwable t = thrown(r.call, r.fn + " 0xFFFF");
                ok(t instanceof OutOfMemoryError, r.fn + " 0xFFFF is OutOfMemoryError: " + t);
            }
            Fake.script(r.fn, 256);
            r.call.run(); // 256 throws nothing
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testNullStringsAre258WithoutACall() {
        Check.Call[] calls = {
            () -> DiskArrayUtilityJNI.QV_GetUnitParam(null), () -> DiskArrayUtilityJNI.QV_UnitChange(null, param()),
            () -> DiskArrayUtilityJNI.QV_LoginQVUnit(null, 0, user("a", "b")),
            () -> DiskArrayUtilityJNI.QV_GetLoginUser(null, 0), () -> DiskArrayUtilityJNI.QV_PasswdCheck(null),
            () -> DiskArrayUtilityJNI.QV_GetFileText(null), () -> DiskArrayUtilityJNI.QV_GetFileLine(null, 3),
            () -> DiskArrayUtilityJNI.QV_ModifyInfo(null, 3), () -> DiskArrayUtilityJNI.QV_AppLogPut(null),
        };
        for (Check.Call c : calls) eq(258, code(c, "null string"), "null string");
        for (String fn : new String[] {"QV_GetUnitParam", "QV_UnitChange", "QV_LoginQVUnit", "QV_GetLoginUser",
                                       "QV_PasswdCheck", "QV_GetFileText", "QV_GetFileLine", "QV_ModifyInfo", "QV_AppLogPut"})
            eq(0, Fake.calls(fn), fn + " not called");
    }

    public static void testUnitNameLimits() throws Exception {
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetUnitParam(repeat('n', 65)), "65 bytes"), "65-byte unit name");
        eq(0, Fake.calls("QV_GetUnitParam"), "not called");
        DiskArrayUtilityJNI.QV_GetUnitParam(repeat('n', 64));
        eq(258, code(() -> DiskArrayUtilityJNI.QV_UnitChange(repeat('n', 1024), param()), "1,024"), "1,024 bytes");
        eq(0, Fake.calls("QV_UnitChange"), "not called");
    }

    public static void testGetUnitParamBuildsTheRecord() throws Exception {
        Fake.script("QV_GetUnitParam", 0, paramBytes(), 0);
        QVUnitParam p = DiskArrayUtilityJNI.QV_GetUnitParam("u1");
        eq("array1", p.unit_name, "unit_name");
        eq("grp", p.group_name, "group_name");
        eq(17, p.connect_type, "connect_type");
        eq(255, p.device_type, "device_type unsigned");
        eq("10.0.0.2", p.ctl1, "ctl1");
        eq("SN000123", p.serial, "serial");
        byte[] b = paramBytes();
        b[82] = (byte) 0xF0;
        Fake.script("QV_GetUnitParam", 0, b, 0);
        eq(-16, DiskArrayUtilityJNI.QV_GetUnitParam("u1").connect_type, "connect_type signed");
    }

    public static void testUnitParamTable() throws Exception {
        byte[] two = new byte[2 * 256];
        System.arraycopy(paramBytes(), 0, two, 0, 256);
        System.arraycopy(paramBytes(), 0, two, 256, 256);
        two[256] = 'b';
        Fake.script("QV_GetUnitParamTable", 0, two, 0);
        Object[] t = DiskArrayUtilityJNI.QV_GetUnitParamTable(5);
        eq(5, t.length, "five objects");
        eq("array1", ((QVUnitParam) t[0]).unit_name, "first");
        eq("brray1", ((QVUnitParam) t[1]).unit_name, "second");
        for (int i = 2; i < 5; i++) {
            QVUnitParam p = (QVUnitParam) t[i];
            eq("", p.unit_name, "empty unit_name " + i);
            eq(0, p.connect_type, "zero connect_type " + i);
        }
        eq(0, DiskArrayUtilityJNI.QV_GetUnitParamTable(0).length, "capacity 0: empty");
        ok(DiskArrayUtilityJNI.QV_GetUnitParamTable(-1) == null, "negative capacity: null");
        eq(2, Fake.calls("QV_GetUnitParamTable"), "negative capacity not called");

        // An element that cannot be made ends the filling: the elements before it stand.
        boolean sawTwo = false;
        for (int n = 2; n < 40; n++) {
            Fake.script("QV_GetUnitParamTable", 0, two, 0);
            Kit.failJavaObject(n);
            Object[] partial = DiskArrayUtilityJNI.QV_GetUnitParamTable(5);
            Kit.failJavaObject(0);
            int built = 0;
            while (built < 5 && partial[built] != null) built++;
            for (int i = built; i < 5; i++) ok(partial[i] == null, "after a failed element all null, n=" + n);
            if (built == 2) sawTwo = true;
        }
        ok(sawTwo, "element 2 failing leaves two objects");
        Kit.failJavaObject(1);
        eq(-1, code(() -> DiskArrayUtilityJNI.QV_GetUnitParamTable(2), "array"), "no array: -1");
        Kit.failJavaObject(0);
        Kit.failAllocation(1);
        ok(DiskArrayUtilityJNI.QV_GetUnitParamTable(2) == null, "no table: null, nothing thrown");
        Kit.failAllocation(0);
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testGetUnitCount() throws Exception {
        Fake.script("QV_GetUnitCount", 0, null, 7);
        eq(7, DiskArrayUtilityJNI.QV_GetUnitCount(), "count");
        Fake.script("QV_GetUnitCount", 265, null, 7);
        int[] got = {0};
        eq(265, code(() -> got[0] = DiskArrayUtilityJNI.QV_GetUnitCount(), "throws"), "throws 265");
    }

    public static void testLoginHolder() throws Exception {
        byte[] holder = new byte[34];
        System.arraycopy(cText("10.1.2.3", 17), 0, holder, 0, 17);
        System.arraycopy(cText("admin01", 17), 0, holder, 17, 17);
        Fake.script("QV_LoginQVUnit", 0, holder, 0);
        String[] h = DiskArrayUtilityJNI.QV_LoginQVUnit("u1", 0, user("root", "pw"));
        ok(h != null && h.length == 2 && "10.1.2.3".equals(h[0]) && "admin01".equals(h[1]), "holder " + Arrays.toString(h));
        Fake.script("QV_GetLoginUser", 0, holder, 0);
        eq("admin01", DiskArrayUtilityJNI.QV_GetLoginUser("u1", 1)[1], "GetLoginUser holder");
        // Texts are read within their 17 bytes even without a NUL.
        byte[] full = new byte[34];
        Arrays.fill(full, (byte) '9');
        Fake.script("QV_GetLoginUser", 0, full, 0);
        String[] f = DiskArrayUtilityJNI.QV_GetLoginUser("u1", 1);
        eq(17, f[0].length(), "address within 17 bytes");
        eq(17, f[1].length(), "name within 17 bytes");

        Fake.script("QV_LoginQVUnit", 0, new byte[34], 0);
        ok(DiskArrayUtilityJNI.QV_LoginQVUnit("u1", 0, user("root", "pw")) == null, "empty holder: null");
        Fake.script("QV_GetLoginUser", 0, new byte[34], 0);
        ok(DiskArrayUtilityJNI.QV_GetLoginUser("u1", 0) == null, "nobody: null");

        Fake.reset();
        QVUserInfo noPasswd = user("root", null);
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LoginQVUnit("u1", 0, noPasswd), "no passwd"), "no passwd");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LoginQVUnit("u1", 0, null), "no user"), "null user");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_RegistUser("u1", 0, noPasswd), "regist"), "regist no passwd");
        eq(0, Fake.calls("QV_LoginQVUnit") + Fake.calls("QV_RegistUser"), "no call");
    }

    public static void testPasswdCheck() throws Exception {
        Fake.script("QV_PasswdCheck", 0);
        eq(0, DiskArrayUtilityJNI.QV_PasswdCheck("pw"), "matches");
        Fake.script("QV_PasswdCheck", -1);
        eq(-1, DiskArrayUtilityJNI.QV_PasswdCheck("pw"), "does not match, nothing thrown");
        String tooLong = repeat('p', 1024);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PasswdCheck(tooLong), "long check"), "1,024-byte password: 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_PasswdChange(tooLong), "long change"), "not cut: 258");
        eq(0, Fake.calls("QV_PasswdChange"), "not changed");
        DiskArrayUtilityJNI.QV_PasswdChange(repeat('p', 1023));
        eq(1023, Fake.strings("QV_PasswdChange")[0].length, "1,023 bytes whole");
        Fake.script("QV_PasswdCheck", 260);
        eq(260, code(() -> DiskArrayUtilityJNI.QV_PasswdCheck("pw"), "260"), "260 thrown");
    }

    public static void testLabelsAreBoundedByTheirTables() throws Exception {
        byte[] table = new byte[64 * 16];
        for (int i = 0; i < 64; i++) {
            System.arraycopy(cText("k" + i, 8), 0, table, i * 16, 8);
            System.arraycopy(cText("v" + i, 8), 0, table, i * 16 + 8, 8);
        }
        Fake.script("QV_GetLabelList", 0, table, 25);
        Object[] l = DiskArrayUtilityJNI.QV_GetLabelList();
        eq(20, l.length, "20 labels at most");
        eq("k19", ((QVLabel) l[19]).oldlabel, "last old label");
        eq("v19", ((QVLabel) l[19]).newlabel, "last new label");
        Fake.script("QV_GetLabelList2", 0, table, 100);
        eq(64, DiskArrayUtilityJNI.QV_GetLabelList2().length, "64 labels at most");
        Fake.script("QV_GetLabelList2", 0, table, 3);
        eq(3, DiskArrayUtilityJNI.QV_GetLabelList2().length, "count as given");
        Fake.script("QV_GetLabelList", 0, table, -4);
        eq(0, DiskArrayUtilityJNI.QV_GetLabelList().length, "negative count: none");
    }

    public static void testTextsFilesAndNumbers() throws Exception {
        Fake.script("QV_GetFileText", 0, utf8("hello\nworld"), 0);
        eq("hello\nworld", DiskArrayUtilityJNI.QV_GetFileText("notes"), "file text");
        Fake.script("QV_GetFileText", 0xFFFF, utf8("partial"), 0);
        ok(thrown(() -> DiskArrayUtilityJNI.QV_GetFileText("notes"), "0xFFFF") instanceof OutOfMemoryError,
           "0xFFFF: the text is freed, OutOfMemoryError");
        Fake.script("QV_GetFileLine", 0, utf8("first line"), 0);
        eq("first", DiskArrayUtilityJNI.QV_GetFileLine("notes", 5), "line within length");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetFileLine("notes", -1), "negative"), "negative length: 258");
        eq(-1, Fake.ints("QV_GetFileLine")[0], "negative length reaches the library");
        Fake.script("QV_ModifyInfo", 0, utf8("NEWNAME"), 0);
        eq("NEWNAME", DiskArrayUtilityJNI.QV_ModifyInfo("QV700", 16), "modify value");
        Fake.script("QV_ExistFile", 0, null, 1);
        eq(1, DiskArrayUtilityJNI.QV_ExistFile("/tmp/x"), "exists");
        Fake.script("QV_CheckLogin", 0, null, 1);
        eq(1, DiskArrayUtilityJNI.QV_CheckLogin("u1", 0), "need login");
        Fake.script("QV_GetUserInformation", 0, ints(3, 1), 0);
        QVUserRegist reg = DiskArrayUtilityJNI.QV_GetUserInformation("u1", 0);
        eq(3, reg.num, "num");
        eq(1, reg.option, "option");
        Fake.script("QV_BlockToByte", 0, ints(2, 1, 5), 0);
        ok(Arrays.equals(new int[] {2, 1, 5}, DiskArrayUtilityJNI.QV_BlockToByte(0, 0, 3145728)), "block to byte");
        byte[] rev = new byte[104];
        System.arraycopy(cText("7.00", 24), 0, rev, 0, 24);
        System.arraycopy(cText("20061213.00", 24), 0, rev, 24, 24);
        System.arraycopy(cText("notice", 56), 0, rev, 48, 56);
        Fake.script("QV_APIRevision", 0, rev, 0);
        ok(Arrays.equals(new String[] {"7.00", "20061213.00", "notice"}, DiskArrayUtilityJNI.QV_APIRevision()),
           "revision texts");
        byte[] unit = new byte[94];
        unit[0] = 17;
        System.arraycopy(cText("10.0.0.9", 80), 0, unit, 1, 80);
        unit[81] = 4;
        unit[82] = (byte) 200;
        unit[83] = 1;
        unit[84] = 1;
        System.arraycopy(cText("SER9", 9), 0, unit, 85, 9);
        Fake.script("QV_DiscoverUnitInformation", 0, unit, 0);
        DiscoverUnit d = DiskArrayUtilityJNI.QV_DiscoverUnitInformation(new DiscoverEntry());
        ok(d.connect_type == 17 && "10.0.0.9".equals(d.ip_dev) && d.qv_type == 4 && d.device_type == 200
           && d.unit_conf == 1 && d.ctlno == 1 && "SER9".equals(d.serial), "discovered unit");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }
}

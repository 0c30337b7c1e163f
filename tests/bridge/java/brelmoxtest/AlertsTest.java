package brelmoxtest;

import static brelmoxtest.Check.*;

import java.util.Arrays;
import plenvor.str.diskarray.AlertCheckUser;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.EmailInfo;
import plenvor.str.diskarray.ExProgramDirect;
import plenvor.str.diskarray.ExProgramInfo;
import plenvor.str.diskarray.QVAccountLogout;
import plenvor.str.diskarray.QVSessionInfo;
import plenvor.str.diskarray.SnmpConfigInformation;

/** The alert natives over the fake library. */
public final class AlertsTest {
    private AlertsTest() {}

    static final String PKG = "plenvor/str/diskarray/";
    static final int EMAIL = 4 + 40 + 100 + 100 + 4 + 20 * 100; // on_off, domain, smtp, from, tonum, to

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0x30 + i);
        return s;
    }

    static String str(byte[] b) {
        return new String(b, java.nio.charset.StandardCharsets.ISO_8859_1);
    }

    static Object[][] rows() {
        QVSessionInfo s = session();
        return new Object[][] {
            {"QV_GetEmailInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetEmailInfo()},
            {"QV_SetEmailInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetEmailInfo(new EmailInfo())},
            {"QV_SendEmail", (Check.Call) () -> DiskArrayUtilityJNI.QV_SendEmail("u", "subj", "body")},
            {"QV_SendEmailTest", (Check.Call) () -> DiskArrayUtilityJNI.QV_SendEmailTest("u", new EmailInfo(), "s", "b")},
            {"QV_GetMailAppendInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetMailAppendInfo("u")},
            {"QV_SetMailAppendInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetMailAppendInfo("u", "text")},
            {"QV_DelMailAppendInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_DelMailAppendInfo("u")},
            {"QV_SetSnmpConfig", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetSnmpConfig("u", s, "/c", "/n")},
            {"QV_SnmpConfigOutput", (Check.Call) () -> DiskArrayUtilityJNI.QV_SnmpConfigOutput("u", s, "/c", "/n")},
            {"QV_LoadSnmpConfig", (Check.Call) () -> DiskArrayUtilityJNI.QV_LoadSnmpConfig("/c", "/n")},
            {"QV_SaveSnmpConfig",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_SaveSnmpConfig("/c", "/n", new SnmpConfigInformation())},
            {"QV_SetSnmpConfigonMemory",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_SetSnmpConfigonMemory("u", s, new SnmpConfigInformation())},
            {"QV_AlertCheck", (Check.Call) () -> DiskArrayUtilityJNI.QV_AlertCheck("u", s, 1)},
            {"QV_GetAlertInterval", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetAlertInterval()},
            {"QV_SetAlertInterval", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetAlertInterval(30)},
            {"QV_GetExProgramInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetExProgramInfo()},
            {"QV_SetExProgramInfo", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetExProgramInfo(new ExProgramInfo())},
            {"QV_ExecuteProgram", (Check.Call) () -> DiskArrayUtilityJNI.QV_ExecuteProgram()},
            {"QV_ExecuteProgramTest", (Check.Call) () -> DiskArrayUtilityJNI.QV_ExecuteProgramTest(new ExProgramInfo())},
            {"QV_ExecuteProgramDirect",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_ExecuteProgramDirect(new ExProgramDirect())},
            {"QV_GetAlertCheckUser", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetAlertCheckUser()},
            {"QV_SetAlertCheckUser", (Check.Call) () -> DiskArrayUtilityJNI.QV_SetAlertCheckUser(new AlertCheckUser())},
            {"QV_LoginQVAccountAlertCheck", (Check.Call) () -> DiskArrayUtilityJNI.QV_LoginQVAccountAlertCheck("u", 1)},
            {"QV_LogoutQVAccountAlertCheck",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_LogoutQVAccountAlertCheck("u", s, new QVAccountLogout())},
        };
    }

    public static void testEveryNativeCallsItsFunction() throws Exception {
        for (Object[] r : rows()) {
            String fn = (String) r[0];
            Check.Call call = (Check.Call) r[1];
            Fake.reset();
            call.run();
            eq(1, Fake.calls(fn), fn + " called");
            for (int code : new int[] {2563, 4}) {
                Fake.script(fn, code);
                eq(code, code(call, fn + " " + code), fn + " throws " + code);
            }
            Fake.script(fn, 0xFFFF);
            ok(thrown(call, fn) instanceof OutOfMemoryError, fn + " 0xFFFF");
            Fake.script(fn, 256);
            call.run();
        }
        Fake.reset();
        for (Object[] r : rows()) ((Check.Call) r[1]).run();
        eq("/c", str(Fake.strings("QV_SnmpConfigOutput")[1]), "configuration path");
        eq("/n", str(Fake.strings("QV_SnmpConfigOutput")[2]), "name path");
        eq(1, Fake.ints("QV_LoginQVAccountAlertCheck")[0], "controller");
        eq(30, Fake.ints("QV_SetAlertInterval")[0], "interval");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testSendEmail() throws Exception {
        String big = repeat('b', 3000);
        DiskArrayUtilityJNI.QV_SendEmail(null, big, big);
        byte[][] s = Fake.strings("QV_SendEmail");
        eq("", str(s[0]), "null unit sends with \"\"");
        eq(3000, s[1].length, "subject whole");
        eq(3000, s[2].length, "body whole");
        Fake.reset();
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SendEmail("u", "s", null), "null body"), "null body 258");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SendEmail("u", null, "b"), "null subject"), "null subject 258");
        eq(0, Fake.calls("QV_SendEmail"), "not called");
        eq(0, Kit.liveBuffers(), "nothing left allocated");

        DiskArrayUtilityJNI.QV_SendEmailTest(null, new EmailInfo(), repeat('s', 1500), big);
        byte[][] t = Fake.strings("QV_SendEmailTest");
        eq("", str(t[0]), "null unit as \"\"");
        eq(1023, t[1].length, "subject cut to 1,023");
        eq(2047, t[2].length, "body cut to 2,047");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SendEmailTest(repeat('u', 65), new EmailInfo(), "s", "b"), "65"),
           "65-byte unit 258");
    }

    public static void testEmailRecipients() throws Exception {
        EmailInfo e = new EmailInfo();
        e.tonum = 25;
        e.to = new String[25];
        for (int i = 0; i < 25; i++) e.to[i] = "user" + i + "@example.com";
        DiskArrayUtilityJNI.QV_SetEmailInfo(e);
        byte[] c = Fake.record("QV_SetEmailInfo", 0);
        eq(EMAIL, c.length, "EmailInfo size");
        int to = EMAIL - 2000;
        eq("user19@example.com", str(Arrays.copyOfRange(c, to + 1900, to + 1918)), "row 19 filled");

        byte[] out = Arrays.copyOf(c, c.length);
        for (int[] tc : new int[][] {{25, 20}, {3, 3}, {-3, 0}}) {
            java.nio.ByteBuffer.wrap(out).order(java.nio.ByteOrder.nativeOrder()).putInt(to - 4, tc[0]);
            Fake.script("QV_GetEmailInfo", 0, out, 0);
            EmailInfo g = DiskArrayUtilityJNI.QV_GetEmailInfo();
            eq(100, g.to.length, "always 100 elements");
            eq(tc[0], g.tonum, "tonum as the record holds it");
            int set = 0;
            while (set < 100 && g.to[set] != null) set++;
            eq(tc[1], set, "tonum " + tc[0] + " sets " + tc[1] + " recipients");
            if (set > 0) eq("user0@example.com", g.to[0], "first recipient");
        }
        Kit.failJavaObject(1);
        ok(DiskArrayUtilityJNI.QV_GetEmailInfo() == null, "no object: null, nothing thrown");
        Kit.failJavaObject(0);
    }

    public static void testSnmpPathsAndTexts() throws Exception {
        eq(258, code(() -> DiskArrayUtilityJNI.QV_SetSnmpConfig("u", session(), "", null), "both empty"), "both empty");
        eq(0, Fake.calls("QV_SetSnmpConfig"), "not called");
        DiskArrayUtilityJNI.QV_SetSnmpConfig("u", session(), null, "/n");
        eq("", str(Fake.strings("QV_SetSnmpConfig")[1]), "null path as \"\"");
        eq(0, Kit.liveBuffers(), "session block freed");

        byte[] user = new byte[257 + 257 + 2 + 4];
        user[0] = 'a';
        user[257] = 'p';
        Fake.script("QV_GetAlertCheckUser", 0, user, 0);
        AlertCheckUser u = DiskArrayUtilityJNI.QV_GetAlertCheckUser();
        eq("a", u.user_id, "user_id");
        eq("", u.passwd, "passwd always empty");
        eq("", DiskArrayUtilityJNI.QV_GetMailAppendInfo("u"), "no appended text: \"\"");
        byte[] issued = new byte[32];
        Arrays.fill(issued, (byte) 0x5A);
        Fake.script("QV_LoginQVAccountAlertCheck", 0, issued, 0);
        ok(Arrays.equals(issued, DiskArrayUtilityJNI.QV_LoginQVAccountAlertCheck("u", 0).session_id), "session bytes");
    }
}

package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.ForcedLogoutInfo;
import plenvor.str.diskarray.OwnUserPassword;
import plenvor.str.diskarray.OwnUserPermission;
import plenvor.str.diskarray.QVAccountBaseInfo;
import plenvor.str.diskarray.QVAccountDelete;
import plenvor.str.diskarray.QVAccountLogin;
import plenvor.str.diskarray.QVAccountLogout;
import plenvor.str.diskarray.QVAccountRole;
import plenvor.str.diskarray.QVAccountRoleInformation;
import plenvor.str.diskarray.QVAuditLogInformation;
import plenvor.str.diskarray.QVAuditLogInit;
import plenvor.str.diskarray.QVAuditLogSyslogServer;
import plenvor.str.diskarray.QVSessionInfo;

/** The account, role, right, option and audit-log natives over the fake library. */
public final class AccountsTest {
    private AccountsTest() {}

    static final String PKG = "plenvor/str/diskarray/";

    static QVSessionInfo session() {
        QVSessionInfo s = new QVSessionInfo();
        for (int i = 0; i < 32; i++) s.session_id[i] = (byte) (0x20 + i);
        return s;
    }

    static String str(byte[] b) {
        return new String(b, java.nio.charset.StandardCharsets.ISO_8859_1);
    }

    static QVAccountLogin login() {
        QVAccountLogin l = new QVAccountLogin();
        l.user_id = "admin";
        l.passwd = "secret";
        l.log_option = 1;
        l.log_string = "from java";
        return l;
    }

    static Object[][] rows() {
        QVSessionInfo s = session();
        return new Object[][] {
            {"QV_LoginQVAccount", (Check.Call) () -> DiskArrayUtilityJNI.QV_LoginQVAccount("u", login())},
            {"QV_LogoutQVAccount", (Check.Call) () -> DiskArrayUtilityJNI.QV_LogoutQVAccount("u", s, new QVAccountLogout())},
            {"QV_ForcedLogoutQVAccount",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_ForcedLogoutQVAccount("u", s, new ForcedLogoutInfo())},
            {"QV_CreateAccount", (Check.Call) () -> DiskArrayUtilityJNI.QV_CreateAccount("u", s, new QVAccountBaseInfo())},
            {"QV_ChangeAccount", (Check.Call) () -> DiskArrayUtilityJNI.QV_ChangeAccount("u", s, new QVAccountBaseInfo())},
            {"QV_DeleteAccount", (Check.Call) () -> DiskArrayUtilityJNI.QV_DeleteAccount("u", s, new QVAccountDelete())},
            {"QV_ChangeOwnUserPassword",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_ChangeOwnUserPassword("u", s, new OwnUserPassword())},
            {"QV_SetQVAuditLogInformation",
             (Check.Call) () -> DiskArrayUtilityJNI.QV_SetQVAuditLogInformation("u", s, new QVAuditLogInformation())},
            {"QV_InitQVAuditLog", (Check.Call) () -> DiskArrayUtilityJNI.QV_InitQVAuditLog("u", s, new QVAuditLogInit())},
            {"QV_GetAccountOption", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetAccountOption("u", s)},
            {"QV_GetQVAccountRoleInformation", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetQVAccountRoleInformation("u", s)},
            {"QV_GetAccountInformation", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetAccountInformation("u", s)},
            {"QV_GetOwnUserPermission", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetOwnUserPermission("u", s)},
            {"QV_GetQVAuditLogInformation", (Check.Call) () -> DiskArrayUtilityJNI.QV_GetQVAuditLogInformation("u", s)},
        };
    }

    public static void testEveryNativeCallsItsFunction() throws Exception {
        for (Object[] r : rows()) {
            String fn = (String) r[0];
            Check.Call call = (Check.Call) r[1];
            Fake.reset();
            call.run();
            eq(1, Fake.calls(fn), fn + " called");
            eq("u", str(Fake.strings(fn)[0]), fn + " unit");
            if (!fn.equals("QV_LoginQVAccount")) ok(Fake.session(fn)[31] == 0x3F, fn + " session block");
            for (int code : new int[] {279, 4}) {
                Fake.script(fn, code);
                eq(code, code(call, fn + " " + code), fn + " throws " + code);
            }
            Fake.script(fn, 0xFFFF);
            ok(thrown(call, fn) instanceof OutOfMemoryError, fn + " 0xFFFF");
            Fake.script(fn, 256);
            call.run();
        }
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    public static void testLogin() throws Exception {
        byte[] issued = new byte[32];
        for (int i = 0; i < 32; i++) issued[i] = (byte) (0xC0 + i);
        Fake.script("QV_LoginQVAccount", 0, issued, 0);
        QVSessionInfo s = DiskArrayUtilityJNI.QV_LoginQVAccount("u", login());
        ok(Arrays.equals(issued, s.session_id), "the session bytes the library issued");
        byte[] c = Fake.record("QV_LoginQVAccount", 0);
        eq(648, c.length, "QVAccountLogin size");
        eq("admin", str(Arrays.copyOfRange(c, 0, 5)), "user_id at 0");
        eq("secret", str(Arrays.copyOfRange(c, 257, 263)), "passwd at 257");
        eq(1, ByteBuffer.wrap(c).order(ByteOrder.nativeOrder()).getInt(516), "log_option at 516");
        eq("from java", str(Arrays.copyOfRange(c, 520, 529)), "log_string at 520");

        Fake.script("QV_LoginQVAccount", 256);
        ok(DiskArrayUtilityJNI.QV_LoginQVAccount("u", login()) == null, "256: null, nothing thrown");
        Fake.reset();
        QVAccountLogin noPw = login();
        noPw.passwd = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_LoginQVAccount("u", noPw), "no passwd"), "null passwd");
        eq(258, code(() -> DiskArrayUtilityJNI.QV_LoginQVAccount(null, null), "null unit"), "null unit before the login");
        eq(0, Fake.calls("QV_LoginQVAccount"), "not called");

        QVAccountLogin longer = login();
        longer.user_id = repeat('i', 300);
        longer.log_string = repeat('l', 200);
        DiskArrayUtilityJNI.QV_LoginQVAccount("u", longer);
        byte[] lc = Fake.record("QV_LoginQVAccount", 0);
        eq(repeat('i', 256), str(Arrays.copyOfRange(lc, 0, 256)), "user_id cut to 256");
        eq(0, lc[256], "user_id NUL");
        eq(0, lc[520 + 127], "log_string cut to 127");
    }

    public static void testFixedArrays() throws Exception {
        eq(21, DiskArrayUtilityJNI.QV_GetAccountInformation("u", session()).account_info.length, "21 accounts");
        eq(32, DiskArrayUtilityJNI.QV_GetQVAccountRoleInformation("u", session()).role_info.length, "32 roles");
        eq(2, DiskArrayUtilityJNI.QV_GetQVAuditLogInformation("u", session()).auditlog_server.server.length, "2 servers");
        ByteBuffer perm = ByteBuffer.allocate(76).order(ByteOrder.nativeOrder());
        for (int i = 0; i < 19; i++) perm.putInt(i);
        Fake.script("QV_GetOwnUserPermission", 0, perm.array(), 0);
        OwnUserPermission p = DiskArrayUtilityJNI.QV_GetOwnUserPermission("u", session());
        ok(p.operation_auth.length == 9 && p.operation_auth[8] == 8 && p.role == 9 && p.original_operation_auth[0] == 10,
           "rights, role between the arrays");

        QVAccountRoleInformation forty = new QVAccountRoleInformation();
        forty.role_info = new QVAccountRole[40];
        for (int i = 0; i < 40; i++) {
            forty.role_info[i] = new QVAccountRole();
            forty.role_info[i].role_name = "r" + i;
        }
        byte[] out = new byte[Kit.size(PKG + "QVAccountRoleInformation")];
        eq(0, Kit.read(PKG + "QVAccountRoleInformation", forty, out), "40 roles fill 32");
        eq("r31", str(Arrays.copyOfRange(out, 4 + 31 * 257, 4 + 31 * 257 + 3)), "role 31");
        QVAccountRoleInformation five = new QVAccountRoleInformation();
        five.role_info = Arrays.copyOf(forty.role_info, 5);
        Arrays.fill(out, (byte) 0);
        int rc = Kit.read(PKG + "QVAccountRoleInformation", five, out);
        eq(0, rc >> 1, "5 roles: 0");
        eq(0, out[4 + 5 * 257], "role 5 left zero");
        // One server: sent, the second server's 20 bytes (from 28) zero, as a C caller's.
        DiskArrayUtilityJNI.QV_SetQVAuditLogInformation("u", session(), withServers(1));
        eq(new byte[20], Arrays.copyOfRange(Fake.record("QV_SetQVAuditLogInformation", 0), 28, 48),
           "one server: the second sent as zeros");
        QVAuditLogInformation noInternal = withServers(2);
        noInternal.auditlog_internallog = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetQVAuditLogInformation("u", session(), noInternal), "internal"),
           "null internal log: 2817");
        eq(1, Fake.calls("QV_SetQVAuditLogInformation"), "the refused record not sent");
        byte[] a = new byte[Kit.size(PKG + "QVAuditLogInformation")];
        noInternal.auditlog_server.server[1].ip_address = "10.9.8.7";
        eq(-1, Kit.read(PKG + "QVAuditLogInformation", noInternal, a) >> 1, "null internal log: -1");
        eq("10.9.8.7", str(Arrays.copyOfRange(a, 8 + 20 + 4, 8 + 20 + 12)), "the server part read first");
    }

    static QVAuditLogInformation withServers(int n) {
        QVAuditLogInformation a = new QVAuditLogInformation();
        a.auditlog_server.server = new QVAuditLogSyslogServer[n];
        for (int i = 0; i < n; i++) a.auditlog_server.server[i] = new QVAuditLogSyslogServer();
        return a;
    }
}

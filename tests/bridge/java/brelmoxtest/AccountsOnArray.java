package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.file.Files;
import java.nio.file.Path;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.OwnUserPassword;
import plenvor.str.diskarray.QVAccountBaseInfo;
import plenvor.str.diskarray.QVAccountDelete;
import plenvor.str.diskarray.QVAccountLogin;
import plenvor.str.diskarray.QVAccountLogout;
import plenvor.str.diskarray.QVAuditLogInformation;
import plenvor.str.diskarray.QVAuditLogInit;
import plenvor.str.diskarray.QVSessionInfo;

/**
 * The account, role, rights, option and audit-log natives against the real library and
 * a simulated QV700 with account limits (32 roles, 9 resources, 21 accounts), its
 * account pages and a session it issues.
 */
public final class AccountsOnArray {
    private AccountsOnArray() {}

    static final String UNIT = "array1";

    static byte[] issued() {
        byte[] s = new byte[32];
        for (int i = 0; i < 32; i++) s[i] = (byte) (0x40 + i);
        return s;
    }

    /** The account pages (3E/B2-B9, BA) zero but their heads. */
    static Path state() throws Exception {
        Path dir = Files.createTempDirectory("brelmoxj-state");
        int[][] pages = {{0xB7, 1024}, {0xBA, 8080}, {0xB9, 5632}, {0xB8, 256}, {0xB5, 2048}, {0xB6, 1024},
                         {0xB2, 136}, {0xB3, 262176}, {0xB4, 48}};
        for (int[] p : pages)
            Files.write(dir.resolve(String.format("page-0000-3e-%02x.bin", p[0])),
                        SettingsOnArray.modeReply10(SettingsOnArray.vendorBody(p[0], p[1])));
        return dir;
    }

    static SimArray start(Path dir) throws Exception {
        return SimArray.start("QV700", "--function-flags", "C", "--state", dir.toString(), "--page33", "1926,2009",
                              "--page33", "1928,0015", "--session", RegistryOnArray.hex(issued()));
    }

    static void register(SimArray sim) throws Exception {
        SettingsOnArray.register(sim, 4);
    }

    public static void testAccountAdministration() throws Exception {
        Path dir = state();
        try (SimArray sim = start(dir)) {
            register(sim);
            QVAccountLogin login = new QVAccountLogin();
            login.user_id = "admin1";
            login.passwd = "Pa55-word";
            QVSessionInfo session = DiskArrayUtilityJNI.QV_LoginQVAccount(UNIT, login);
            eq(issued(), session.session_id, "the session the array issued");

            eq(21, DiskArrayUtilityJNI.QV_GetAccountInformation(UNIT, session).account_info.length, "21 accounts");
            eq(32, DiskArrayUtilityJNI.QV_GetQVAccountRoleInformation(UNIT, session).role_info.length, "32 roles");
            plenvor.str.diskarray.OwnUserPermission rights = DiskArrayUtilityJNI.QV_GetOwnUserPermission(UNIT, session);
            eq(9, rights.operation_auth.length, "nine rights");
            ok(DiskArrayUtilityJNI.QV_GetAccountOption(UNIT, session) != null, "account options");

            QVAccountBaseInfo b = new QVAccountBaseInfo();
            b.user_id = "operator2";
            b.set_passwd = 1;
            b.passwd = "Secret-1";
            b.role = 1;
            b.account_enable = 1;
            DiskArrayUtilityJNI.QV_CreateAccount(UNIT, session, b);
            b.account_enable = 0;
            DiskArrayUtilityJNI.QV_ChangeAccount(UNIT, session, b);
            QVAccountDelete d = new QVAccountDelete();
            d.user_id = "operator2";
            DiskArrayUtilityJNI.QV_DeleteAccount(UNIT, session, d);
            OwnUserPassword o = new OwnUserPassword();
            o.user_id = "admin1";
            o.old_passwd = "Pa55-word";
            o.new_passwd = "Pa55-word2";
            DiskArrayUtilityJNI.QV_ChangeOwnUserPassword(UNIT, session, o);

            QVAuditLogInformation a = DiskArrayUtilityJNI.QV_GetQVAuditLogInformation(UNIT, session);
            eq(2, a.auditlog_server.server.length, "two syslog servers");
            a.set_valid = 3;
            a.auditlog_server.serverall_used = 1;
            a.auditlog_server.server[0].server_used = 1;
            a.auditlog_server.server[0].ip_address = "10.1.2.3";
            a.auditlog_internallog.internallog_used = 1;
            DiskArrayUtilityJNI.QV_SetQVAuditLogInformation(UNIT, session, a);
            QVAuditLogInformation back = DiskArrayUtilityJNI.QV_GetQVAuditLogInformation(UNIT, session);
            eq(1, back.auditlog_server.serverall_used, "transfer set and read back");
            eq("10.1.2.3", back.auditlog_server.server[0].ip_address, "server read back");
            eq(1, back.auditlog_internallog.internallog_used, "internal log read back");
            DiskArrayUtilityJNI.QV_InitQVAuditLog(UNIT, session, new QVAuditLogInit());
            DiskArrayUtilityJNI.QV_LogoutQVAccount(UNIT, session, new QVAccountLogout());
        } finally {
            PerformanceLibraryCheck.remove(dir);
        }
    }

    /** The array refuses the login (a check condition on the login page): the library's code reaches Java. */
    public static void testARefusedLoginArrivesAsTheLibrarysCode() throws Exception {
        Path dir = state();
        byte[] sense = new byte[64];
        sense[0] = 0x70;
        sense[2] = 0x05;
        sense[7] = 56;
        sense[12] = (byte) 0x95;
        sense[13] = 0x36;
        try (SimArray sim = SimArray.start("QV700", "--function-flags", "C", "--state", dir.toString(), "--page33",
                                           "1926,2009", "--page33", "1928,0015", "--session",
                                           RegistryOnArray.hex(issued()), "--fault",
                                           "0,3E,B7,0,-1," + RegistryOnArray.hex(sense))) {
            register(sim);
            QVAccountLogin login = new QVAccountLogin();
            login.user_id = "admin1";
            login.passwd = "wrong";
            eq(0x1059536, code(() -> DiskArrayUtilityJNI.QV_LoginQVAccount(UNIT, login), "refused"), "the library's code");
        } finally {
            PerformanceLibraryCheck.remove(dir);
        }
    }

    /** The alert-check account logs in with the session the array issues and logs out. */
    public static void testAlertCheckLoginAndLogout() throws Exception {
        Path dir = state();
        try (SimArray sim = start(dir)) {
            register(sim);
            plenvor.str.diskarray.AlertCheckUser u = new plenvor.str.diskarray.AlertCheckUser();
            u.user_id = "monitor1";
            u.passwd = "Pa55-word";
            u.account_enable = 1;
            DiskArrayUtilityJNI.QV_SetAlertCheckUser(u);
            QVSessionInfo s = DiskArrayUtilityJNI.QV_LoginQVAccountAlertCheck(UNIT, 0);
            eq(issued(), s.session_id, "the session the array issued");
            DiskArrayUtilityJNI.QV_LogoutQVAccountAlertCheck(UNIT, s, new QVAccountLogout());
        } finally {
            PerformanceLibraryCheck.remove(dir);
        }
    }
}

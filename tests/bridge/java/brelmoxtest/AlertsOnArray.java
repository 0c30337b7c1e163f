package brelmoxtest;

import static brelmoxtest.Check.*;

import java.nio.file.Path;
import plenvor.str.diskarray.AlertCheckUser;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.EmailInfo;
import plenvor.str.diskarray.ExProgramInfo;
import plenvor.str.diskarray.SnmpConfigInformation;

/** The alert settings natives against the real library and its home directory. */
public final class AlertsOnArray {
    private AlertsOnArray() {}

    public static void testEmailSettingsRoundTrip() throws Exception {
        Home.fresh();
        EmailInfo e = new EmailInfo();
        e.on_off = 1;
        e.domain = "example.com";
        e.smtp = "127.0.0.1";
        e.from = "array@example.com";
        e.tonum = 2;
        e.to[0] = "ops@example.com";
        e.to[1] = "admin@example.com";
        DiskArrayUtilityJNI.QV_SetEmailInfo(e);
        EmailInfo g = DiskArrayUtilityJNI.QV_GetEmailInfo();
        eq("example.com", g.domain, "domain");
        eq("127.0.0.1", g.smtp, "smtp");
        eq("array@example.com", g.from, "from");
        eq(2, g.tonum, "tonum");
        eq(100, g.to.length, "100 elements");
        eq("admin@example.com", g.to[1], "second recipient");
        ok(g.to[2] == null, "the rest null");
    }

    public static void testIntervalProgramAndAccount() throws Exception {
        Home.fresh();
        DiskArrayUtilityJNI.QV_SetAlertInterval(15);
        eq(15, DiskArrayUtilityJNI.QV_GetAlertInterval(), "interval read back");

        ExProgramInfo x = new ExProgramInfo();
        x.on_off = 1;
        x.exec_mode = 0;
        x.program_name = "/usr/local/bin/on-alert";
        DiskArrayUtilityJNI.QV_SetExProgramInfo(x);
        ExProgramInfo xr = DiskArrayUtilityJNI.QV_GetExProgramInfo();
        eq("/usr/local/bin/on-alert", xr.program_name, "program read back");
        eq(1, xr.on_off, "on_off read back");

        AlertCheckUser u = new AlertCheckUser();
        u.user_id = "monitor1";
        u.passwd = "Pa55-word";
        u.account_enable = 1;
        DiskArrayUtilityJNI.QV_SetAlertCheckUser(u);
        AlertCheckUser ur = DiskArrayUtilityJNI.QV_GetAlertCheckUser();
        eq("monitor1", ur.user_id, "user read back");
        eq("", ur.passwd, "password never read back");
        eq(1, ur.account_enable, "enabled");
    }

    public static void testMailAppendText() throws Exception {
        Home.fresh();
        eq("", DiskArrayUtilityJNI.QV_GetMailAppendInfo("array1"), "no text yet");
        DiskArrayUtilityJNI.QV_SetMailAppendInfo("array1", "rack 7, room 2");
        eq("rack 7, room 2", DiskArrayUtilityJNI.QV_GetMailAppendInfo("array1"), "text read back");
        DiskArrayUtilityJNI.QV_DelMailAppendInfo("array1");
        eq("", DiskArrayUtilityJNI.QV_GetMailAppendInfo("array1"), "deleted");
    }

    public static void testSnmpFilesRoundTrip() throws Exception {
        Path home = Home.fresh();
        SnmpConfigInformation s = new SnmpConfigInformation();
        s.set_valid = 1;
        s.conf = "community public\n";
        s.name = "array-agent\n";
        String conf = home.resolve("snmp.conf").toString();
        String name = home.resolve("snmp.name").toString();
        DiskArrayUtilityJNI.QV_SaveSnmpConfig(conf, name, s);
        SnmpConfigInformation r = DiskArrayUtilityJNI.QV_LoadSnmpConfig(conf, name);
        ok(r.conf.contains("community public"), "configuration text read back: " + r.conf);
        ok(r.name.contains("array-agent"), "name text read back: " + r.name);
    }
}

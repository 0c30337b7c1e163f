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

    /** The test SMTP server (tests/admin/smtp_server.py) on a loopback address of its own, port 25. */
    static final class SmtpServer implements AutoCloseable {
        final String address;
        final Path spool;
        private final Process process;

        SmtpServer() throws Exception {
            spool = java.nio.file.Files.createTempDirectory("brelmoxj-spool");
            int b = 128 + (int) (ProcessHandle.current().pid() % 127);
            String found = null;
            for (int c = 200; c < 254 && found == null; c++) {
                String a = "127." + b + "." + c + ".25";
                try (java.net.ServerSocket s = new java.net.ServerSocket()) {
                    s.bind(new java.net.InetSocketAddress(java.net.InetAddress.getByName(a), 25));
                    found = a;
                } catch (java.io.IOException e) {
                    // taken: the next
                }
            }
            if (found == null) throw new java.io.IOException("no free loopback address for port 25");
            address = found;
            process = new ProcessBuilder("/usr/bin/python3", System.getProperty("brelmox.smtpserver"), "--host", address,
                                         "--spool", spool.toString()).redirectErrorStream(true).start();
            java.io.BufferedReader out = new java.io.BufferedReader(
                new java.io.InputStreamReader(process.getInputStream(), java.nio.charset.StandardCharsets.UTF_8));
            String line;
            while ((line = out.readLine()) != null && !line.equals("ready")) {}
            if (line == null) throw new java.io.IOException("the SMTP server did not start");
        }

        /** The spooled messages (envelope, blank line, data), in order. */
        java.util.List<String> messages() throws Exception {
            java.util.List<String> out = new java.util.ArrayList<>();
            try (var files = java.nio.file.Files.list(spool)) {
                for (Path f : files.sorted().toArray(Path[]::new))
                    out.add(new String(java.nio.file.Files.readAllBytes(f), java.nio.charset.StandardCharsets.ISO_8859_1));
            }
            return out;
        }

        @Override
        public void close() throws java.io.IOException {
            process.destroy();
            try {
                process.waitFor(10, java.util.concurrent.TimeUnit.SECONDS);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            try (var walk = java.nio.file.Files.walk(spool)) {
                walk.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
            }
        }
    }

    /** QV_SendEmailTest delivers one message with its envelope, subject and body to a real SMTP server. */
    public static void testTestMailIsDelivered() throws Exception {
        Home.fresh();
        try (SmtpServer server = new SmtpServer()) {
            EmailInfo e = new EmailInfo();
            e.on_off = 1;
            e.domain = "array.test";
            e.smtp = server.address;
            e.from = "array@array.test";
            e.tonum = 2;
            e.to[0] = "admin0@ops.test";
            e.to[1] = "admin1@ops.test";
            DiskArrayUtilityJNI.QV_SendEmailTest(null, e, "Test: mail settings", "line one\nline two");
            java.util.List<String> mails = server.messages();
            eq(1, mails.size(), "one message");
            String m = mails.get(0);
            eq("MAIL FROM: array@array.test\nRCPT TO: admin0@ops.test\nRCPT TO: admin1@ops.test\n\n",
               m.substring(0, m.indexOf("\n\n") + 2), "envelope");
            ok(m.contains("From: array@array.test\r\nTo: admin0@ops.test, admin1@ops.test\r\nSubject: Test: mail settings\r\n"),
               "headers: " + m);
            ok(m.contains("line one\r\n") && m.contains("line two"), "body: " + m);
        }
    }
}

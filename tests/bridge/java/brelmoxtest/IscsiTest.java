package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.util.Arrays;
import plenvor.str.diskarray.DeleteiSCSITarget;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QViSCSICHAPUserInformationAll;
import plenvor.str.diskarray.QViSCSICHAPUserPortInfo;
import plenvor.str.diskarray.QViSCSIInitiatorInformationAll;
import plenvor.str.diskarray.QViSCSIInitiatorInfo;
import plenvor.str.diskarray.QViSCSIInitiatorPortInfo;
import plenvor.str.diskarray.QViSCSILoginInitiatorInformationAll;
import plenvor.str.diskarray.QViSCSIPing;
import plenvor.str.diskarray.QViSCSIPortCTLInfo;
import plenvor.str.diskarray.QViSCSIPortInformation;
import plenvor.str.diskarray.QViSCSITargetInfo;
import plenvor.str.diskarray.QViSCSITargetInformationAll;
import plenvor.str.diskarray.QViSNSInformation;

/**
 * iSCSI ports, iSNS servers, ping, targets, initiators and CHAP users over the fake
 * library. QViSCSITargetInfo 568 bytes: target_valid 0, target_name [33] at 4,
 * iscsi_name [224] at 37, authmethod 264, algorithm 268, auth 272, user_name [257] at
 * 276, secret [33] at 533. QViSCSICHAPUserInfo: user_name [257] at 8.
 */
public final class IscsiTest {
    private IscsiTest() {}

    static int size(String cls) {
        return Kit.size(PKG + cls);
    }

    /** Zero records with the first int (ctl 0 port 0 port_valid) 1. */
    static byte[] firstValid(String cls) {
        byte[] b = new byte[size(cls)];
        b[0] = 1;
        return b;
    }

    static QViSCSITargetInfo target() {
        QViSCSITargetInfo t = new QViSCSITargetInfo();
        t.target_valid = 1;
        t.target_name = "tgt";
        t.iscsi_name = "iqn.2026-12.example:t";
        t.authmethod = 2;
        t.algorithm = 3;
        t.auth = 1;
        t.user_name = "chapuser";
        t.secret = "0123456789abcdef0123456789ABCDEF";
        return t;
    }

    /** The C bytes of target(), from the layout above. */
    static byte[] targetBytes() {
        byte[] b = new byte[568];
        le(b).putInt(0, 1).putInt(264, 2).putInt(268, 3).putInt(272, 1);
        byte[][] texts = {utf8("tgt"), utf8("iqn.2026-12.example:t"), utf8("chapuser"), utf8("0123456789abcdef0123456789ABCDEF")};
        int[] at = {4, 37, 276, 533};
        for (int i = 0; i < 4; i++) System.arraycopy(texts[i], 0, b, at[i], texts[i].length);
        return b;
    }

    /** The getter fn of DiskArrayUtilityJNI called with (unit, session), its exception as it threw it. */
    static Object getter(String fn, String u, plenvor.str.diskarray.QVSessionInfo s) throws Exception {
        try {
            return DiskArrayUtilityJNI.class.getMethod(fn, String.class, plenvor.str.diskarray.QVSessionInfo.class).invoke(null, u, s);
        } catch (java.lang.reflect.InvocationTargetException e) {
            Throwable t = e.getCause();
            if (t instanceof Exception) throw (Exception) t;
            throw (Error) t;
        }
    }

    static Row[] rows() {
        String[][] gets = {
            {"QV_GetiSCSIPortInformation", "QViSCSIPortInformation"}, {"QV_GetiSNSInformation", "QViSNSInformation"},
            {"QV_GetiSCSIPingStatus", "QViSCSIPing"}, {"QV_GetiSCSITargetInformationAll", "QViSCSITargetInformationAll"},
            {"QV_GetiSCSIInitiatorInformationAll", "QViSCSIInitiatorInformationAll"},
            {"QV_GetiSCSILoginInitiatorInformationAll", "QViSCSILoginInitiatorInformationAll"},
            {"QV_GetiSCSICHAPUserInformationAll", "QViSCSICHAPUserInformationAll"},
        };
        java.util.List<Row> l = new java.util.ArrayList<>();
        for (String[] g : gets) {
            l.add(new Row(g[0], (u, s) -> getter(g[0], u, s))
                      .session().out(g[1], size(g[1])).writes(firstValid(g[1])));
        }
        l.add(new Row("QV_SetiSCSIPortInformation",
                      (u, s) -> { DiskArrayUtilityJNI.QV_SetiSCSIPortInformation(u, s, new QViSCSIPortInformation()); return null; })
                  .session().inputs(new byte[size("QViSCSIPortInformation")]));
        l.add(new Row("QV_SetiSNSInformation",
                      (u, s) -> { DiskArrayUtilityJNI.QV_SetiSNSInformation(u, s, new QViSNSInformation()); return null; })
                  .session().inputs(new byte[size("QViSNSInformation")]));
        l.add(new Row("QV_RequestiSCSIPing", (u, s) -> { DiskArrayUtilityJNI.QV_RequestiSCSIPing(u, s, new QViSCSIPing()); return null; })
                  .session().inputs(new byte[size("QViSCSIPing")]));
        l.add(new Row("QV_CreateiSCSITarget",
                      (u, s) -> { DiskArrayUtilityJNI.QV_CreateiSCSITarget(u, s, 1, 2, 254, target()); return null; })
                  .session().ints(1, 2, 254).inputs(targetBytes()));
        l.add(new Row("QV_ChangeiSCSITarget",
                      (u, s) -> { DiskArrayUtilityJNI.QV_ChangeiSCSITarget(u, s, 0, 3, 7, target()); return null; })
                  .session().ints(0, 3, 7).inputs(targetBytes()));
        DeleteiSCSITarget del = new DeleteiSCSITarget();
        for (int i = 0; i < 255; i++) del.delete_target[i] = i % 2;
        byte[] delBytes = new byte[1020];
        for (int i = 0; i < 255; i++) le(delBytes).putInt(4 * i, i % 2);
        l.add(new Row("QV_DeleteiSCSITarget", (u, s) -> { DiskArrayUtilityJNI.QV_DeleteiSCSITarget(u, s, 1, 0, del); return null; })
                  .session().ints(1, 0).inputs(delBytes));
        l.add(new Row("QV_InitiSCSITarget", (u, s) -> { DiskArrayUtilityJNI.QV_InitiSCSITarget(u, s, 0, 1); return null; })
                  .session().ints(0, 1));
        l.add(new Row("QV_ChangeiSCSITargetSecurity",
                      (u, s) -> { DiskArrayUtilityJNI.QV_ChangeiSCSITargetSecurity(u, s, 1, 1, 1); return null; })
                  .session().ints(1, 1, 1));
        l.add(new Row("QV_SetiSCSIInitiatortInformation",
                      (u, s) -> { DiskArrayUtilityJNI.QV_SetiSCSIInitiatortInformation(u, s, 1, 3, new QViSCSIInitiatorPortInfo()); return null; })
                  .session().ints(1, 3).inputs(new byte[size("QViSCSIInitiatorPortInfo")]));
        l.add(new Row("QV_SetiSCSICHAPUserInformation",
                      (u, s) -> { DiskArrayUtilityJNI.QV_SetiSCSICHAPUserInformation(u, s, 0, 2, new QViSCSICHAPUserPortInfo()); return null; })
                  .session().ints(0, 2).inputs(new byte[size("QViSCSICHAPUserPortInfo")]));
        return l.toArray(new Row[0]);
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        eq(568, size("QViSCSITargetInfo"), "QViSCSITargetInfo size");
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 258);
            eq(258, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 258 passed on");
        }
    }

    public static void testGridsHaveTheirCLengths() throws Exception {
        Fake.script("QV_GetiSCSITargetInformationAll", 0, new byte[size("QViSCSITargetInformationAll")], 0);
        QViSCSITargetInformationAll t = DiskArrayUtilityJNI.QV_GetiSCSITargetInformationAll(UNIT, session());
        int targets = 0;
        for (var c : t.ctl)
            for (var p : c.port) {
                eq(0, p.port_valid, "port not valid");
                targets += p.target.length;
                for (var x : p.target) eq("", x.secret, "no secret read back");
            }
        eq(2, t.ctl.length, "2 controllers");
        eq(2040, targets, "255 targets per port, 2,040 objects");
        Fake.script("QV_GetiSCSIInitiatorInformationAll", 0, new byte[size("QViSCSIInitiatorInformationAll")], 0);
        QViSCSIInitiatorInformationAll i = DiskArrayUtilityJNI.QV_GetiSCSIInitiatorInformationAll(UNIT, session());
        eq(256, i.ctl[1].port[3].initiator.length, "256 initiators");
        eq(32, i.ctl[1].port[3].initiator[255].target_bitmap.length, "target_bitmap of 32");
        Fake.script("QV_GetiSCSILoginInitiatorInformationAll", 0, new byte[size("QViSCSILoginInitiatorInformationAll")], 0);
        QViSCSILoginInitiatorInformationAll li = DiskArrayUtilityJNI.QV_GetiSCSILoginInitiatorInformationAll(UNIT, session());
        eq(256, li.ctl[0].port[0].initiator.length, "256 logged-in initiators");
        Fake.script("QV_GetiSCSICHAPUserInformationAll", 0, new byte[size("QViSCSICHAPUserInformationAll")], 0);
        QViSCSICHAPUserInformationAll u = DiskArrayUtilityJNI.QV_GetiSCSICHAPUserInformationAll(UNIT, session());
        int users = 0;
        for (var c : u.ctl)
            for (var p : c.port) users += p.user.length;
        eq(4096, users, "512 CHAP users per port, 4,096 objects");
    }

    public static void testLongerAndShorterArrays() throws Exception {
        QViSCSIPortInformation three = new QViSCSIPortInformation();
        three.ctl = new QViSCSIPortCTLInfo[] {new QViSCSIPortCTLInfo(), new QViSCSIPortCTLInfo(), new QViSCSIPortCTLInfo()};
        three.ctl[1].port[3].mtu = 9000;
        DiskArrayUtilityJNI.QV_SetiSCSIPortInformation(UNIT, session(), three);
        byte[] sent = Fake.record("QV_SetiSCSIPortInformation", 0);
        eq(size("QViSCSIPortInformation"), sent.length, "controllers 0 and 1 sent");
        int port = size("QViSCSIPortInformation") / 8;
        eq(9000, intAt(sent, 7 * port + port - 8), "controller 1 port 3 mtu");

        QViSCSIInitiatorPortInfo more = new QViSCSIInitiatorPortInfo();
        more.initiator = new QViSCSIInitiatorInfo[300];
        for (int n = 0; n < 300; n++) {
            more.initiator[n] = new QViSCSIInitiatorInfo();
            more.initiator[n].initiator_valid = n;
        }
        DiskArrayUtilityJNI.QV_SetiSCSIInitiatortInformation(UNIT, session(), 0, 0, more);
        sent = Fake.record("QV_SetiSCSIInitiatortInformation", 0);
        int each = (size("QViSCSIInitiatorPortInfo") - 16) / 256;
        eq(255, intAt(sent, 16 + 255 * each), "initiator 255 sent, 256 to 299 not");
        more.initiator = Arrays.copyOf(more.initiator, 10);
        DiskArrayUtilityJNI.QV_SetiSCSIInitiatortInformation(UNIT, session(), 0, 0, more);
        sent = Fake.record("QV_SetiSCSIInitiatortInformation", 0);
        eq(9, intAt(sent, 16 + 9 * each), "10 initiators: initiator 9 sent");
        eq(new byte[(256 - 10) * each], Arrays.copyOfRange(sent, 16 + 10 * each, 16 + 256 * each), "initiators 10 to 255 zero");
        eq(2, Fake.calls("QV_SetiSCSIInitiatortInformation"), "both sent");
    }

    public static void testIncompleteRecordsAreRefused() throws Exception {
        QViSCSIPing ping = new QViSCSIPing();
        ping.ctl = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_RequestiSCSIPing(UNIT, session(), ping), "ctl"), "null ctl");
        QViSCSICHAPUserPortInfo users = new QViSCSICHAPUserPortInfo();
        users.user = null;
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_SetiSCSICHAPUserInformation(UNIT, session(), 0, 0, users), "user"),
           "null user array");
        DeleteiSCSITarget del = new DeleteiSCSITarget();
        del.delete_target = new int[10];
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_DeleteiSCSITarget(UNIT, session(), 0, 0, del), "10"), "delete_target of 10");
        eq(2817, code(() -> DiskArrayUtilityJNI.QV_CreateiSCSITarget(UNIT, session(), 0, 0, 0, null), "null"), "null info");
        eq(0, Fake.calls("QV_RequestiSCSIPing") + Fake.calls("QV_SetiSCSICHAPUserInformation")
                  + Fake.calls("QV_DeleteiSCSITarget") + Fake.calls("QV_CreateiSCSITarget"), "none called");
        eq(0, Kit.liveBuffers(), "no leak");
    }

    public static void testActionsAllocateOnlyTheSessionBlock() throws Exception {
        for (String fn : new String[] {"QV_InitiSCSITarget", "QV_ChangeiSCSITargetSecurity"}) {
            Kit.failAllocation(2);
            if (fn.equals("QV_InitiSCSITarget")) DiskArrayUtilityJNI.QV_InitiSCSITarget(UNIT, session(), 0, 0);
            else DiskArrayUtilityJNI.QV_ChangeiSCSITargetSecurity(UNIT, session(), 0, 0, 1);
            Kit.failAllocation(0);
            eq(1, Fake.calls(fn), fn + " needs no second allocation");
        }
    }

    public static void testTextsAndSecrets() throws Exception {
        DiskArrayUtilityJNI.QV_CreateiSCSITarget(UNIT, session(), 0, 0, 0, target());
        eq(utf8("0123456789abcdef0123456789ABCDEF"), Arrays.copyOfRange(Fake.record("QV_CreateiSCSITarget", 0), 533, 565),
           "the 32-character secret byte-exact");
        QViSCSITargetInfo t = target();
        t.target_name = repeat('n', 40);
        DiskArrayUtilityJNI.QV_ChangeiSCSITarget(UNIT, session(), 0, 0, 0, t);
        eq(cText(repeat('n', 32), 33), Arrays.copyOfRange(Fake.record("QV_ChangeiSCSITarget", 0), 4, 37),
           "a 40-character target_name sends 32 bytes");
        QViSCSICHAPUserPortInfo users = new QViSCSICHAPUserPortInfo();
        users.user[0].user_name = repeat('u', 300);
        DiskArrayUtilityJNI.QV_SetiSCSICHAPUserInformation(UNIT, session(), 0, 0, users);
        eq(cText(repeat('u', 256), 257), Arrays.copyOfRange(Fake.record("QV_SetiSCSICHAPUserInformation", 0), 16 + 8, 16 + 8 + 257),
           "a 300-byte user_name sends 256");
        eq(0, Kit.liveBuffers(), "no buffer left");
    }

    /**
     * The records that carry CHAP secrets reach the system's free only through the
     * bridge's release, whole and zero, after the core succeeded and after it failed.
     */
    public static void testSecretRecordsAreZeroWhenFreed() throws Exception {
        QViSCSICHAPUserPortInfo users = new QViSCSICHAPUserPortInfo();
        users.user[0].user_name = "user";
        users.user[0].secret = "0123456789abcdef0123456789ABCDEF";
        String[][] calls = {{"QV_CreateiSCSITarget", "QViSCSITargetInfo"}, {"QV_ChangeiSCSITarget", "QViSCSITargetInfo"},
                            {"QV_SetiSCSICHAPUserInformation", "QViSCSICHAPUserPortInfo"}};
        for (String[] c : calls) {
            for (int result : new int[] {0, 258}) {
                Fake.script(c[0], result);
                Kit.watchReleases(Kit.size(PKG + c[1]));
                int got = 0;
                try {
                    if (c[0].equals("QV_CreateiSCSITarget")) DiskArrayUtilityJNI.QV_CreateiSCSITarget(UNIT, session(), 0, 0, 0, target());
                    else if (c[0].equals("QV_ChangeiSCSITarget")) DiskArrayUtilityJNI.QV_ChangeiSCSITarget(UNIT, session(), 0, 0, 0, target());
                    else DiskArrayUtilityJNI.QV_SetiSCSICHAPUserInformation(UNIT, session(), 0, 0, users);
                } catch (plenvor.str.diskarray.DiskArrayException e) {
                    got = e.code;
                }
                eq(result, got, c[0] + " result");
                eq(1, Kit.watchedReleases(), c[0] + " frees its record once through the bridge (result " + result + ")");
                eq(0, Kit.watchedDirty(), c[0] + " record all zero when freed (result " + result + ")");
            }
        }
        Kit.watchReleases(0);
        eq(0, Kit.liveBuffers(), "no buffer left");
    }
}

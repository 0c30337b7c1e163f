package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.put;
import static brelmoxtest.StateFiles.text;
import static brelmoxtest.StateFiles.vendorBody;

import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.QViSCSICHAPUserInformationAll;
import plenvor.str.diskarray.QViSCSIInitiatorInformationAll;
import plenvor.str.diskarray.QViSCSILoginInitiatorInformationAll;
import plenvor.str.diskarray.QViSCSIPing;
import plenvor.str.diskarray.QViSCSIPortInformation;
import plenvor.str.diskarray.QViSCSITargetInfo;
import plenvor.str.diskarray.QViSCSITargetInformationAll;
import plenvor.str.diskarray.QViSNSInformation;

/**
 * iSCSI ports, iSNS servers, ping, targets, initiators and CHAP users of a QV700
 * whose ports (0, 0) and (1, 1) are iSCSI, through the real libraries: each Java
 * object equals what the same call gives a C caller, and no secret is read back.
 */
public final class IscsiLibraryCheck {
    private IscsiLibraryCheck() {}

    static final String SECRET = "abcdefghijkl";

    /**
     * The pages of every port (the array serves one body to every port's qualifier):
     * 3E/8D ports (2,080 bytes, port (c, p) at 32 + 1,024 c + 512 p), 3E/91 iSNS
     * (1,312), 3E/92 ping (1,168), 3E/90 targets (180,264; target t at 40 + 704 t:
     * control, method +16, name +96, iSCSI name +128), 3E/93 initiators (98,344;
     * initiator i at 384 i: control +40, nickname +136, iSCSI name +168), 3E/8F logins
     * (73,784; login i at 288 i: valid +56, iSCSI name +88), 3E/8E CHAP users (196,656;
     * user u at 384 u: control +48, scrambled secret +128, name +176).
     */
    static StateFiles pages() throws Exception {
        byte[] ports = vendorBody(0x8D, 2080);
        put(ports, 32, 0x01, 0x00, 0x00, 0x00, 0xC0, 0xA8, 0x00, 0x0A);
        put(ports, 32 + 1024 + 512, 0x01, 0x00, 0x00, 0x00, 0xC0, 0xA8, 0x00, 0x0B);
        byte[] isns = vendorBody(0x91, 1312);
        put(isns, 32, 0x01);
        put(isns, 32 + 8, 0x0A, 0x00, 0x00, 0x01);
        put(isns, 32 + 24, 0x0C, 0xBC);
        byte[] ping = vendorBody(0x92, 1168);
        put(ping, 16 + 8, 0x0A, 0x00, 0x00, 0x02);
        put(ping, 16 + 24, 0x01, 0x03, 0x04, 0x05);
        byte[] targets = vendorBody(0x90, 180264);
        put(targets, 8, 0x80);
        put(targets, 40, 0x01);
        text(targets, 136, "default");
        text(targets, 168, "iqn.2004-01.example:default");
        byte[] initiators = vendorBody(0x93, 98344);
        put(initiators, 26, 0x00, 0x01);
        put(initiators, 40, 0x01);
        text(initiators, 136, "host-a");
        text(initiators, 168, "iqn.1991-05.example:host-a");
        byte[] logins = vendorBody(0x8F, 73784);
        put(logins, 26, 0x00, 0x01);
        put(logins, 56, 0x01);
        text(logins, 88, "iqn.1991-05.example:host-b");
        byte[] users = vendorBody(0x8E, 196656);
        put(users, 34, 0x00, 0x01);
        put(users, 48, 0x01);
        put(users, 128, 0x11, 0x22, 0x33, 0x44);
        text(users, 176, "chap-user");
        return new StateFiles().page(0x3E, 0x8D, ports).page(0x3E, 0x91, isns).page(0x3E, 0x92, ping)
                .page(0x3E, 0x90, targets).page(0x3E, 0x93, initiators).page(0x3E, 0x8F, logins)
                .page(0x3E, 0x8E, users);
    }

    public static void testQV700Iscsi() throws Exception {
        try (StateFiles pages = pages()) {
            String[] options = {"--port-kinds", "31--,13--", "--function-flags", "6"};
            String[] all = new String[options.length + 2];
            System.arraycopy(pages.options(), 0, all, 0, 2);
            System.arraycopy(options, 0, all, 2, options.length);
            try (SimArray sim = AsC.start("QV700", AsC.QV700, all, null)) {
                QViSCSITargetInfo t = new QViSCSITargetInfo();
                t.target_valid = 1;
                t.target_name = "web-01";
                t.iscsi_name = "iqn.2004-01.example:web01";
                t.authmethod = 3;
                t.algorithm = 1;
                t.user_name = "chapuser";
                t.secret = SECRET;
                DiskArrayUtilityJNI.QV_CreateiSCSITarget(UNIT, null, 0, 0, 1, t);

                QViSCSITargetInformationAll targets = DiskArrayUtilityJNI.QV_GetiSCSITargetInformationAll(UNIT, null);
                AsC.same("QV_GetiSCSITargetInformationAll", UNIT, 0, "QViSCSITargetInformationAll", targets);
                var port = targets.ctl[0].port[0];
                eq("web-01", port.target[1].target_name, "the target made from Java");
                for (var c : targets.ctl)
                    for (var p : c.port)
                        for (var x : p.target) eq("", x.secret, "no secret read back");

                QViSCSIPortInformation ports = DiskArrayUtilityJNI.QV_GetiSCSIPortInformation(UNIT, null);
                AsC.same("QV_GetiSCSIPortInformation", UNIT, 0, "QViSCSIPortInformation", ports);
                QViSNSInformation isns = DiskArrayUtilityJNI.QV_GetiSNSInformation(UNIT, null);
                AsC.same("QV_GetiSNSInformation", UNIT, 0, "QViSNSInformation", isns);
                QViSCSIPing ping = DiskArrayUtilityJNI.QV_GetiSCSIPingStatus(UNIT, null);
                AsC.same("QV_GetiSCSIPingStatus", UNIT, 0, "QViSCSIPing", ping);
                QViSCSIInitiatorInformationAll inits = DiskArrayUtilityJNI.QV_GetiSCSIInitiatorInformationAll(UNIT, null);
                AsC.same("QV_GetiSCSIInitiatorInformationAll", UNIT, 0, "QViSCSIInitiatorInformationAll", inits);
                eq("iqn.1991-05.example:host-a", inits.ctl[0].port[0].initiator[0].iscsi_name, "initiator 0");
                QViSCSILoginInitiatorInformationAll logins = DiskArrayUtilityJNI.QV_GetiSCSILoginInitiatorInformationAll(UNIT, null);
                AsC.same("QV_GetiSCSILoginInitiatorInformationAll", UNIT, 0, "QViSCSILoginInitiatorInformationAll", logins);
                QViSCSICHAPUserInformationAll users = DiskArrayUtilityJNI.QV_GetiSCSICHAPUserInformationAll(UNIT, null);
                AsC.same("QV_GetiSCSICHAPUserInformationAll", UNIT, 0, "QViSCSICHAPUserInformationAll", users);
                eq("chap-user", users.ctl[0].port[0].user[0].user_name, "user 0");
                for (var c : users.ctl)
                    for (var p : c.port)
                        for (var u : p.user) eq("", u.secret, "no secret read back");
                ok(sim.running(), "the array still serves");
            }
        }
    }
}

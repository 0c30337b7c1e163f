package brelmoxtest;

import static brelmoxtest.AsC.UNIT;
import static brelmoxtest.Check.*;
import static brelmoxtest.StateFiles.be;
import static brelmoxtest.StateFiles.put;
import static brelmoxtest.StateFiles.text;
import static brelmoxtest.StateFiles.vendorBody;

import plenvor.str.diskarray.CommandDevice;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.FibreInformation;
import plenvor.str.diskarray.HGConfig;
import plenvor.str.diskarray.HGList;
import plenvor.str.diskarray.HGOption;
import plenvor.str.diskarray.HGParameterID;
import plenvor.str.diskarray.HGParameterList;
import plenvor.str.diskarray.LuMappingHGInfo;
import plenvor.str.diskarray.TargetId;
import plenvor.str.diskarray.WWNInformation;

/**
 * Host groups, their options, LU mapping, parameter tables, command devices, WWN
 * tables, fibre-channel ports and target IDs through the real libraries and simulated
 * arrays: each Java object equals what the same call gives a C caller.
 */
public final class HostLibraryCheck {
    private HostLibraryCheck() {}

    /** "0000000000000000"-style world-wide name bytes (8) of 16 hexadecimal digits. */
    static void wwn(byte[] b, int at, long v) {
        be(b, at, v, 8);
    }

    /**
     * QV700 pages: 3E/35 (24,592 bytes; entry (c, p, g) at 16 + 12,288 c + 6,144 p +
     * 48 g, valid byte then the name at + 8) with group 1 of (0, 0) "OTHER"; 3E/67 (544
     * bytes, the mapping mode at 16, entry h at 32 + 2 h) every entry 9; the options
     * 3E/18 (12,400 bytes) and 3E/94; 3E/20 command devices (32 bytes).
     */
    static StateFiles qv700Pages() throws Exception {
        byte[] groups = vendorBody(0x35, 24592);
        put(groups, 8, 0x11);
        put(groups, 16 + 48, 0x01);
        text(groups, 16 + 48 + 8, "OTHER");
        byte[] mapping = vendorBody(0x67, 544);
        put(mapping, 16, 0x01);
        for (int h = 0; h < 256; h++) mapping[32 + 2 * h + 1] = 0x09;
        byte[] options = vendorBody(0x18, 12400);
        put(options, 8, 0x21);
        put(options, 48 + 2064 + 16 * 127, 0, 0, 0x10, 0);
        put(options, 48 + 4144, 0, 0, 0x20, 0);
        put(options, 8304 + 1024 + 8 * 127, 0x2A);
        // The extended-login form 3E/94 (24,704 bytes) the profile's function bits choose.
        byte[] login = vendorBody(0x94, 24704);
        put(login, 8, 0x13);
        put(login, 12, 0x00, 0x03, 0x01, 0x2C);
        put(login, 20, 0x00, 0x05);
        put(login, 64 + 16 * 2, 0, 0, 0x08, 0);
        put(login, 64 + 16 * (257 + 254), 0, 0, 0x20, 0);
        put(login, 16512 + 2048 + 8 * 254, 0x09);
        byte[] devices = vendorBody(0x20, 32);
        put(devices, 8, 0x77);
        put(devices, 12, 0x01, 0x01, 0x23, 0x00, 0x00, 0x04, 0x56, 0x00, 0xAA, 0x01, 0xBB, 0x02);
        return new StateFiles().page(0x3E, 0x35, groups).page(0x3E, 0x67, mapping).page(0x3E, 0x18, options)
                .page(0x3E, 0x94, login).page(0x3E, 0x20, devices);
    }

    public static void testQV700GroupsMappingOptionsParameters() throws Exception {
        try (StateFiles pages = qv700Pages(); SimArray sim = AsC.start("QV700", AsC.QV700, pages)) {
            HGConfig config = new HGConfig();
            config.hgname = "HOST_A";
            DiskArrayUtilityJNI.QV_CreateHG(UNIT, null, 1, 1, 5, config);
            HGList list = DiskArrayUtilityJNI.QV_GetHGList(UNIT, null);
            AsC.same("QV_GetHGList", UNIT, 0, "HGList", list);
            eq("OTHER", list.ctl[0].port[0].hg[1].hgname, "group 1 of port 0");
            eq("HOST_A", list.ctl[1].port[1].hg[5].hgname, "the group made from Java");

            LuMappingHGInfo table = new LuMappingHGInfo();
            java.util.Arrays.fill(table.lu, -1);
            table.lu[3] = 5;
            DiskArrayUtilityJNI.QV_SetLuMappingList(UNIT, null, 0, 1, 2, 3, table);
            Object[] got = DiskArrayUtilityJNI.QV_GetLuMappingList(UNIT, null, 0, 1, 2);
            byte[] c = AsC.records("QV_GetLuMappingList", UNIT, (0 << 16) | (1 << 8) | 2, 0);
            eq(AsC.intAt(c, 0), ((Integer) got[0]).intValue(), "mapping mode as a C caller gets it");
            AsC.same("LuMappingHGInfo", got[1], c, 4, c.length - 4, "QV_GetLuMappingList");
            LuMappingHGInfo back = (LuMappingHGInfo) got[1];
            eq(5, back.lu[3], "entry 3 as written");
            eq(-1, back.lu[0], "entry 0 unmapped");

            HGOption options = DiskArrayUtilityJNI.QV_GetHGOptionAll(UNIT, null);
            AsC.same("QV_GetHGOptionAll", UNIT, 0, "HGOption", options);
            ok(options.ctl[0].port[0].hg_tg_max_count > 0, "groups of port (0, 0)");

            for (int language = 0; language < 2; language++) {
                HGParameterID ids = DiskArrayUtilityJNI.QV_GetHGParameterID(UNIT, null, language);
                AsC.same("QV_GetHGParameterID", UNIT, language, "HGParameterID", ids);
                ok(!ids.platform[0].platform_name_str.isEmpty(), "a platform name");
            }
            HGParameterList params = DiskArrayUtilityJNI.QV_GetHGParameterList(UNIT, null);
            AsC.same("QV_GetHGParameterList", UNIT, 0, "HGParameterList", params);

            CommandDevice devices = DiskArrayUtilityJNI.QV_GetCommandDevice(UNIT, null);
            AsC.same("QV_GetCommandDevice", UNIT, 0, "CommandDevice", devices);
            eq(2, devices.cmd_count, "two command devices");
            ok(sim.running(), "the array still serves");
        }
    }

    public static void testQV600WWNAndFibre() throws Exception {
        // 3E/81 (65,616 bytes; port i = 2 c + p: header at 16 + 16,400 i, hosts at
        // 32 + 16,400 i + 128 k: node, port, 64-byte map) and 3E/83 (68,000 bytes), both
        // exchanged in pieces; bytes 4-7 hold the reply's length less 24.
        byte[] wwns = vendorBody(0x81, 65616);
        be(wwns, 4, 65616 - 8, 4);
        put(wwns, 16 + 16400, 0x01, 0x03, 0x02, 0x01);
        wwn(wwns, 32 + 16400, 0x10000000AABB0000L);
        wwn(wwns, 32 + 16400 + 8, 0x20000000AABB0000L);
        put(wwns, 32 + 16400 + 16, 0xF0);
        wwn(wwns, 32 + 16400 * 3 + 128 * 127, 0x10000000AABB7F7FL);
        byte[] fibre = vendorBody(0x83, 68000);
        be(fibre, 4, 68000 - 8, 4);
        wwn(fibre, 16 + 96, 0x50060E8000000011L);
        wwn(fibre, 24 + 96, 0x50060E8000000012L);
        put(fibre, 33 + 96, 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66);
        put(fibre, 45 + 96, 0x01, 0x02, 0x04);
        put(fibre, 144 + 16400 * 3, 0x01, 0x05, 0x02);
        int host = 160 + 16400 * 3 + 128 * 4;
        wwn(fibre, host, 0x10000000DDDD0004L);
        wwn(fibre, host + 8, 0x20000000DDDD0004L);
        put(fibre, host + 16 + 63, 0x01);
        put(fibre, 65744 + 96, 0x08, 0, 0, 0, 0x09);
        put(fibre, 65872 + 528 * 3, 0x01, 0x03);
        put(fibre, 65872 + 528 * 3 + 17 + 16, 0xAA, 0xBB, 0xCC);
        put(fibre, 67984, 0x60, 0x01);
        try (StateFiles pages = new StateFiles().page(0x3E, 0x81, wwns).page(0x3E, 0x83, fibre);
             SimArray sim = AsC.start("QV600", AsC.QV600, pages, "RetryCount=0\nRetryCount(Sel)=0\nBatchTransMode(ModeSelSns)=0\n")) {
            WWNInformation info = DiskArrayUtilityJNI.QV_GetWWNInformation(UNIT);
            AsC.same("QV_GetWWNInformation", UNIT, 0, "WWNInformation", info);
            eq(3, info.ctl[0].port[1].permission_count, "three hosts on (0, 1)");
            eq("10000000AABB0000", info.ctl[0].port[1].permission[0].node_name, "node name");

            FibreInformation[] ports = DiskArrayUtilityJNI.QV_GetFibreInformation(UNIT, null);
            eq(2, ports.length, "both controllers");
            AsC.sameEach("QV_GetFibreInformation", UNIT, 0, "FibreInformation", ports);
            eq("6001", ports[1].product_number, "product number");
            ok(sim.running(), "the array still serves");
        }
    }

    public static void testRE500TargetIds() throws Exception {
        // Page 3B (group 1, 240 bytes; port p, table s at 55 + 38 p + 19 s: multi bit,
        // 16-bit target map, an LU per target) and page 38 (4,112 bytes; mode bits at 4,
        // mapping byte at 8 + 2,048 p + 1,024 s + 64 t + l).
        byte[] p3B = new byte[240];
        p3B[0] = 0x3B;
        p3B[1] = (byte) 238;
        put(p3B, 55, 0x80, 0x00, 0x05, 0x01, 0x02);
        put(p3B, 55 + 19, 0x00, 0x00, 0x01, 0x03);
        byte[] p38 = StateFiles.body(0x38, 4112);
        put(p38, 4, 0x06);
        put(p38, 8 + 64 * 0 + 1, 0x07);
        put(p38, 8 + 1024 + 64 * 2, 0x04);
        try (StateFiles pages = new StateFiles().page6(0, 0x3B, p3B, 512).page(0x38, 0, p38);
             SimArray sim = AsC.start("RE500", AsC.RE500, pages)) {
            for (int ctl = 0; ctl < 2; ctl++) {
                TargetId[] ids = DiskArrayUtilityJNI.QV_GetTargetId(UNIT, ctl);
                eq(2, ids.length, "two configurations");
                AsC.sameEach("QV_GetTargetId", UNIT, ctl, "TargetId", ids);
            }
            ok(sim.running(), "the array still serves");
        }
    }
}

package brelmoxtest;

import static brelmoxtest.Check.*;
import static brelmoxtest.NativeTable.*;

import java.util.Arrays;
import plenvor.str.diskarray.DiskArrayUtilityJNI;
import plenvor.str.diskarray.HGParameterID;
import plenvor.str.diskarray.HGParameterList;

/**
 * The host-group parameter tables over the fake library. C layouts: PlatFormID,
 * AlternatePathID and FailOverID 36 (name [31] at 4); SpecialModeID 128 (name [121]
 * at 4); HGParameterID 6,016 (platform at 4, alternatepath at 728, failover at 1,452,
 * specialmode at 2,176); HGParameterList 292,448 (PlatformInfo 14,568, SpecialmodeInfo 36).
 */
public final class HostParametersTest {
    private HostParametersTest() {}

    static final int IDS = 6016;
    static final int LIST = 292448;

    /** Distinct ints and name bytes, the padding after each name zero. */
    static byte[] idsPattern() {
        byte[] b = ints(IDS, 1);
        for (int table : new int[] {4, 728, 1452})
            for (int i = 0; i < 20; i++) b[table + 36 * i + 35] = 0;
        for (int i = 0; i < 30; i++) b[2176 + 128 * i + 125] = b[2176 + 128 * i + 126] = b[2176 + 128 * i + 127] = 0;
        return b;
    }

    static Row[] rows() {
        return new Row[] {
            new Row("QV_GetHGParameterID", (u, s) -> DiskArrayUtilityJNI.QV_GetHGParameterID(u, s, 2)).session().ints(2)
                .out("HGParameterID", IDS).writes(idsPattern()),
            new Row("QV_GetHGParameterList", (u, s) -> DiskArrayUtilityJNI.QV_GetHGParameterList(u, s)).session()
                .out("HGParameterList", LIST),
        };
    }

    public static void testEveryNativeOnTheFrame() throws Exception {
        eq(IDS, Kit.size(PKG + "HGParameterID"), "HGParameterID size");
        eq(LIST, Kit.size(PKG + "HGParameterList"), "HGParameterList size");
        checkAll(rows());
        for (Row r : rows()) {
            Fake.script(r.fn, 304);
            eq(304, code(() -> r.call(UNIT, session()), r.fn), r.fn + " 304");
        }
    }

    /** An HGParameterID whose platform 0 is named by the bytes given and special mode 29 by 120 'm's. */
    static byte[] ids(byte[] platformName) {
        byte[] b = new byte[IDS];
        System.arraycopy(platformName, 0, b, 4 + 4, platformName.length);
        Arrays.fill(b, 2176 + 29 * 128 + 4, 2176 + 29 * 128 + 4 + 120, (byte) 'm');
        return b;
    }

    public static void testTablesAndNames() throws Exception {
        byte[] euc = {0x41, (byte) 0xA4, (byte) 0xA2, 0x42};
        Fake.script("QV_GetHGParameterID", 0, ids(euc), 0);
        HGParameterID id = DiskArrayUtilityJNI.QV_GetHGParameterID(UNIT, session(), 0);
        eq(20, id.platform.length, "20 platforms");
        eq(20, id.alternatepath.length, "20 alternate paths");
        eq(20, id.failover.length, "20 failovers");
        eq(30, id.specialmode.length, "30 special modes");
        eq(Arrays.copyOf(euc, 31), id.platform[0].platform_name, "the name's bytes unchanged");
        byte[] special = new byte[121];
        Arrays.fill(special, 0, 120, (byte) 'm');
        eq(special, id.specialmode[29].specialmode_name, "120 bytes and the NUL");
        eq(new String(special, 0, 120, java.nio.charset.StandardCharsets.US_ASCII), id.specialmode[29].specialmode_name_str,
           "the 120 bytes decoded");
        if ("EUC-JP".equals(System.getProperty("file.encoding"))) {
            // jvm.HostParametersEucJp: the platform's default charset is EUC-JP there.
            eq("EUC-JP", java.nio.charset.Charset.defaultCharset().name(), "default charset under -Dfile.encoding");
            eq("A\u3042B", id.platform[0].platform_name_str, "decoded in the default charset");
        } else {
            eq(new String(euc, java.nio.charset.Charset.defaultCharset()), id.platform[0].platform_name_str,
               "decoded in the default charset");
        }

        Fake.script("QV_GetHGParameterList", 0, ints(LIST, 1), 0);
        HGParameterList list = DiskArrayUtilityJNI.QV_GetHGParameterList(UNIT, session());
        eq(20, list.platinfo.length, "20 platforms");
        eq(30, list.specialinfo.length, "30 special modes");
        int failovers = 0;
        for (var p : list.platinfo)
            for (var a : p.altpathinfo) failovers += a.failinfo.length;
        eq(8000, failovers, "8,000 failovers");
        eq(LIST / 4, list.specialinfo[29].hgoptinfo.special_mode_id, "last field");

        Fake.script("QV_GetHGParameterID", 258);
        eq(258, code(() -> DiskArrayUtilityJNI.QV_GetHGParameterID(UNIT, session(), 3), "3"), "language 3");
        eq(new int[] {3}, Fake.ints("QV_GetHGParameterID"), "language passed unchanged");
    }
}

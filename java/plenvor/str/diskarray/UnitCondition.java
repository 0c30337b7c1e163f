package plenvor.str.diskarray;

/** The parts status of an array as one controller reports it; a part not reported reads -1. */
public class UnitCondition {
    public String micro = "";
    public String micro_pair = "";
    public int max_slot;
    public CacheStatus[] cache = new CacheStatus[32];
    public CacheStatus[] cache2 = new CacheStatus[32];
    public int[] ps = new int[62];
    public int[] fan = new int[93];
    public int[] ac = new int[2];
    public int[] batt = new int[4];
    public int[] batt_bk = new int[2];
    public int[] optionBoard_2port = new int[2];
    public int[] ctl0_port = new int[4];
    public int[] ctl1_port = new int[4];
    public int[] ctl0_port_type = new int[4];
    public int[] ctl1_port_type = new int[4];
    public byte[][][] connector = new byte[2][4][2];
    public int device_type;
    public int device_type_QV600_sub_code;
    public String ctl0_flush = "";
    public String ctl1_flush = "";
    public String ctl0_ip = "";
    public String ctl1_ip = "";
    public String ctl0_subnet = "";
    public String ctl1_subnet = "";
    public String ctl0_gateway = "";
    public String ctl1_gateway = "";
    public int controller_condition;
    public int[] enclosure = new int[62];
    public int[] loop = new int[8];
    public String serial = "";
    public int add_info_index;
    public int unit_count;
    public int[] unit_type = new int[31];
    public int[] unit_type_sub_code = new int[31];
    public int[] unit_kind = new int[31];
    public int[] nnc = new int[4];
    public NNCPartsStatus[] nnc_parts = new NNCPartsStatus[4];
    public int[] function_revision = new int[128];
    public int ctl_num;

    public UnitCondition() {
        for (int i = 0; i < cache.length; i++) cache[i] = new CacheStatus();
        for (int i = 0; i < cache2.length; i++) cache2[i] = new CacheStatus();
        for (int i = 0; i < nnc_parts.length; i++) nnc_parts[i] = new NNCPartsStatus();
    }
}

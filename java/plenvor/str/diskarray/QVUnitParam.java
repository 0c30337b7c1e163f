package plenvor.str.diskarray;

/** The registry record of one array (C UnitParam): the getters build it, the add and change natives read it. */
public class QVUnitParam {
    public String unit_name = "";
    public String group_name = "";
    public int connect_type;
    public int qv_type;
    public int device_type;
    public int unit_conf;
    public int alert;
    public String ctl0 = "";
    public String ctl1 = "";
    public String serial = "";

    public QVUnitParam() {}
}

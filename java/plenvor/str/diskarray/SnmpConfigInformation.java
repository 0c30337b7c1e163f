package plenvor.str.diskarray;

/** The SNMP agent texts of an array. */
public class SnmpConfigInformation {
    public int set_valid;
    public String conf = "";
    public String name = "";

    public SnmpConfigInformation() {}
}

package plenvor.str.diskarray;

/** The revisions of one port's fibre-channel parts. */
public class FibreInformationSfc {
    public String biu = "";
    public String sequence = "";
    public String oper_firmware = "";
    public String post_firmware = "";
    public String endec = "";
    public String fc_ph = "";

    public FibreInformationSfc() {}
}

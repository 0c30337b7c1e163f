package plenvor.str.diskarray;

/** The delete flags of one port: 1 selects host group i. */
public class DeleteHGPortList {
    public byte[] hg = new byte[128];

    public DeleteHGPortList() {}
}

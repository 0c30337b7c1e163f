package plenvor.str.diskarray;

/** The initialise flags of one port: 1 selects host group i. */
public class InitHGPortList {
    public byte[] hg = new byte[128];

    public InitHGPortList() {}
}

package plenvor.str.diskarray;

/** One alternate-path identifier and its name. */
public class AlternatePathID {
    public int alternate_path_id;
    public byte[] alternate_path_name = new byte[31];
    public String alternate_path_name_str = "";

    public AlternatePathID() {}
}

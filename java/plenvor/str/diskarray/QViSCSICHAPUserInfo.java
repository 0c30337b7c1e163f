package plenvor.str.diskarray;

/** One CHAP user; secret is a CHAP secret, never read back. */
public class QViSCSICHAPUserInfo {
    public int user_valid;
    public int ctrl_flag;
    public String user_name = "";
    public String secret = "";
    public byte[] target_bitmap = new byte[32];

    public QViSCSICHAPUserInfo() {}
}

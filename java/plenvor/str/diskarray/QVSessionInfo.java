package plenvor.str.diskarray;

/** The account session: the 32 bytes the array gave at login. */
public class QVSessionInfo {
    public byte[] session_id = new byte[32];

    public QVSessionInfo() {}
}

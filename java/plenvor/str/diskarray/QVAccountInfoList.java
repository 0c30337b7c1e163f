package plenvor.str.diskarray;

/** The accounts of an array (always 21 entries). */
public class QVAccountInfoList {
    public int regist_account_count;
    public QVAccountInfo[] account_info = new QVAccountInfo[21];

    public QVAccountInfoList() {
        for (int i = 0; i < 21; i++) account_info[i] = new QVAccountInfo();
    }
}

package plenvor.str.diskarray;

/** The delete flags of one controller. */
public class DeleteHGCtlList {
    public DeleteHGPortList[] port = new DeleteHGPortList[4];

    public DeleteHGCtlList() {
        for (int i = 0; i < port.length; i++) port[i] = new DeleteHGPortList();
    }
}

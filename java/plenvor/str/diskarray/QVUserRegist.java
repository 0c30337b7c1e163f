package plenvor.str.diskarray;

/** The array's user registry: number of users and whether the array has the user page. */
public class QVUserRegist {
    public int num;
    public int option;

    public QVUserRegist() {}
}

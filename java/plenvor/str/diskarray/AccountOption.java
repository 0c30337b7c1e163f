package plenvor.str.diskarray;

/** The account options. */
public class AccountOption {
    public AccountOptionInfo option_info = new AccountOptionInfo();
    public AccountAdditionalInfo additional_info = new AccountAdditionalInfo();

    public AccountOption() {}
}

// The library's local utility password, kept scrambled in "qvutil.pas" (one
// byte per character, no header; 0 to 12 bytes; created 0600). The caller
// holds lock 3.
#ifndef BRELMOX_FEATURES_ADMIN_USERCERTIFICATE_H
#define BRELMOX_FEATURES_ADMIN_USERCERTIFICATE_H

constexpr char kUtilPasswordFile[] = "qvutil.pas";

class UserCertificate {
  public:
    static UserCertificate *createUserCertificate();
    ~UserCertificate();
    UserCertificate(const UserCertificate &) = delete;
    UserCertificate &operator=(const UserCertificate &) = delete;

    // Reads the stored bytes: 268, 263 (no file or not openable).
    int readPassword();
    // Scrambles password (at most 100 characters) into out; the byte count.
    static int crypto(unsigned char *out, const char *password);
    // Stores password: 273 beyond 12 characters (file untouched), 268, 260, 265.
    int setPassword(const char *password);
    // 0 when password matches the stored one, -1 when not; 268, 263.
    int doCertificate(const char *password);

  private:
    UserCertificate() = default;
    int length_ = 0;
    unsigned char data_[100] = {};
};

#endif

// The pages whose data carries user IDs, passwords or other secrets. The
// operations that sense or select one of them mark their data secret, so the
// "svplog" traces show it masked in both directions.
#ifndef BRELMOX_CORE_PROTOCOL_SECRETPAGES_H
#define BRELMOX_CORE_PROTOCOL_SECRETPAGES_H

// True for page 3E subpages 0C (array user login), B6 (account change with
// old and new password) and B7 (account login with password).
bool isSecretPage(int page, int subpage);

#endif

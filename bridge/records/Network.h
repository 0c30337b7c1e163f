// The LAN, maintenance LAN, port, transfer control and time records. A null nested
// object or element ends the read at once (the natives then refuse the record).
#ifndef BRELMOXJ_RECORDS_NETWORK_H
#define BRELMOXJ_RECORDS_NETWORK_H

#include "bridge/kit/Declare.h"

#include <brelmox/admin.h>
#include <brelmox/configfiles.h>

// clang-format off
BRELMOXJ_RECORD(LANInformation, AtOnce,
    BJ(S8, dhcp), BJ(Text, ip_address), BJ(Text, subnet), BJ(Text, gateway), BJ(Text, ether), BJ(S8, lan_connect),
    BJ(I32, mainte_ip_change_mode), BJ(I32, mainte_ip_change_mode_new), BJ(I32, negotiation))
BRELMOXJ_RECORD(LanDetail, AtOnce,
    BJ(I32, dhcp), BJ(Text, ip_address), BJ(Text, subnet), BJ(Text, gateway), BJ(Text, ether), BJ(U8, duplex_type),
    BJ(U8, link_speed))
BRELMOXJ_RECORD(LANInformationEx, AtOnce,
    BJ_SUB(Records, ctl, LanDetail))
BRELMOXJ_RECORD(QVUserLANDetail, AtOnce,
    BJ(I32, support_index), BJ(I32, valid_index), BJ(I32, setting_result), BJ(I32, dhcp), BJ(Text, current_ipaddress),
    BJ(Text, current_subnet), BJ(Text, current_gateway), BJ(I32, current_linkspeed_duplex), BJ(Text, set_ipaddress),
    BJ(Text, set_subnet), BJ(Text, set_gateway), BJ(I32, set_linkspeed_duplex))
BRELMOXJ_RECORD(QVUserLANInformation, AtOnce,
    BJ_SUB(Records, ctl, QVUserLANDetail), BJ(I32, mainte_ip_change_mode), BJ(I32, last_set_mode),
    BJ(I32, logout_instruction))
BRELMOXJ_RECORD(SyncPort, AtOnce,
    BJ(S8, board_type), BJ(U8, rate))
BRELMOXJ_RECORD(SyncControl, AtOnce,
    BJ_SUB(Records, port_val, SyncPort))
BRELMOXJ_RECORD(LANPortNumberCtl, AtOnce,
    BJ(I32, port_num))
BRELMOXJ_RECORD(LANPortNumber, AtOnce,
    BJ_SUB(Records, ctl, LANPortNumberCtl), BJ(I32, logout_instruction))
BRELMOXJ_RECORD(MainteLanInfoDetail, AtOnce,
    BJ(I32, valid_index), BJ(Text, ip_address), BJ(I32, connect_status))
BRELMOXJ_RECORD(MainteIPAddress, AtOnce,
    BJ(Text, ip_addr), BJ(I32, logout_instruction))
BRELMOXJ_RECORD(MainteLanInfo, AtOnce,
    BJ_SUB(Records, current_ctl, MainteLanInfoDetail), BJ_SUB(Records, current_nnc, MainteLanInfoDetail),
    BJ_SUB(Nested, setting_ctl0, MainteIPAddress))
BRELMOXJ_RECORD(MainteHostAddress, AtOnce,
    BJ(I32, host_address))
BRELMOXJ_RECORD(MainteLanAvailableList, AtOnce,
    BJ(I32, available_count), BJ_SUB(Records, available_network, MainteIPAddress),
    BJ_SUB(Records, available_host_ctl, MainteHostAddress), BJ_SUB(Records, available_host_nnc, MainteHostAddress))
BRELMOXJ_RECORD(TimeZoneInfo, AtOnce,
    BJ(I32, dst_enable), BJ(Text, placename))
BRELMOXJ_RECORD(NTPServer, AtOnce,
    BJ(I32, set_valid), BJ(Text, ntpserver))
BRELMOXJ_RECORD(TimeInfo, AtOnce,
    BJ(I32, tzentryno), BJ(I32, dst_valid), BJ_SUB(Nested, timezoneinfo, TimeZoneInfo), BJ_SUB(Records, ntpinfo, NTPServer))
BRELMOXJ_RECORD(TimeZoneList, AtOnce,
    BJ(I32, tzcount), BJ_SUB(Records, timezoneinfo, TimeZoneInfo))
// The LAN parameter-list argument; make_ConstiteLanInfo refuses a filename it would cut.
BRELMOXJ_RECORD(ConstiteLanInfo, AtOnce,
    BJ(I32, set_mode), BJ(I32, logout_instruction), BJ(Text, filename))
// clang-format on

#endif // BRELMOXJ_RECORDS_NETWORK_H

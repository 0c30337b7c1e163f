#!/usr/bin/env python3
"""Writes the RE500 system-parameter list fixtures of tests/sysparam/data/re500/.

Each fixture is the file the RE500 writer produces for one unit (revision, fibre or
SCSI, single or dual controller, with or without HP connection mode 2), written from
the writer's lines (format, indents, revision conditions) over one set of settings,
and beside it <name>.expect: the record fields an import of the file over the record
the array reports must give ("field value" lines; texts in double quotes).
The Japanese fixtures (*_ja.utf8.txt) are the same files with the Japanese labels in
UTF-8; the tests convert them to EUC-JP with iconv.

Run from anywhere: python3 tests/sysparam/data/make_re500.py
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "re500")

JA = {
    "---- Common Parameter ----": "---- 共通パラメタ ----",
    "---- CTL0 Parameter ----": "---- CTL0パラメタ ----",
    "---- CTL1 Parameter ----": "---- CTL1パラメタ ----",
    "--- Parameter ---": "--- パラメタ ---",
    "System Startup Attribute": "システムスタート属性",
    "SCSI ID/Port ID Take-over Mode": "SCSI ID/Port ID引継ぎモード",
    "Default Controller": "デフォルト コントローラ",
    "Data Share Mode": "データシェアモード",
    "Single Mode": "シングルモード", "Dual Active Mode": "デュアルアクティブモード",
    "Used": "使用する", "Not Used": "使用しない",
    "Host Connection Mode 1": "ホスト接続モード1", "Host Connection Mode 2": "ホスト接続モード2",
    "Standard Mode": "標準モード", "Open VMS Mode": "Open VMSモード",
    "TRESPASS Mode": "TRESPASSモード", "Wolfpack Mode": "Wolfpackモード",
    "VxVM DMP mode enable": "VxVM DMPモード", "ODE Mapper mode enable": "ODE Mapperモード",
    "HP Connection mode enable": "HP接続モード", "Report inquiry page 83H": "Inquiry:83Hページ報告モード",
    "UA(06/2A00) suppress mode enable": "UA(06/2A00)抑止モード", "KELVO mode enable": "KELVO設定モード",
    "CCHS convert mode enable": "CCHS変換モード",
    "Standard INQUIRY data expand mode": "Standard INQUIRY data拡張モード",
    "HP Connection mode2 enable": "HP接続モード2", "Product ID ZI400 mode": "プロダクトID ZI400モード",
    "HBA WWN Report Mode": "拡張INQUIRY WWNモード", "NACA Mode": "NACAモード",
    "SUN Cluster Connection Mode": "SUN Cluster接続モード",
    "Persistent RSV Cluster Mode": "Persistent RSV Clusterモード",
    "ftServer Connection Mode 1": "ftServer接続モード1", "ftServer Connection Mode 2": "ftServer接続モード2",
    "SRC Read Command Reject Mode": "SRCリードコマンド抑止モード", "SPC-2 Mode": "SPC-2モード",
    "Serial Number": "シリアル番号", "Delay Planned Shutdown": "計画停止ディレイ時間",
    "Option 1": "オプション1", "Drive Detach mode enable": "ドライブ閉塞モード",
    "Option 2": "オプション2", "Multipath(Controller)": "マルチパス(コントローラ)",
    "PROCOM mode enable": "PROCOMモード", "Report status (normal / warning)": "状態報告モード(正常/ワーニング)",
    "Multipath (Array Unit)": "マルチパス(アレイ装置)", "Turbo LU Warning": "LUキャッシュワーニング",
    "NX Mode": "NXホスト接続モード", "Auto Reconstruction Mode": "自動再構築モード",
    "Forced Write Through Mode": "強制ライトスルーモード",
    "Changing Logical Unit Mode 1": "ロジカルユニット切り替えモード1",
    "Multiple Stream Mode": "マルチストリームモード", "RAID3 Mode": "RAID3モード",
    "Data Striping Size": "データストライピングサイズ", "LU Size Report to the Host": "LUサイズ",
    "Not Adjust": "自動調整しない",
    "Operation if the Processor failures Occurs": "プロセッサ障害発生時の動作",
    "Shutdown the System": "システムダウン",
    "INQUIRY Information": "INQUIRY応答情報", "Command Queuing": "コマンドキューイングモード",
    "Vendor ID": "ベンダーID", "Product ID": "プロダクトID",
    "ROM Microprogram Version": "ROMマイクロプログラムバージョン",
    "RAM Microprogram Version": "RAMマイクロプログラムバージョン",
    "Web Title": "Web タイトル", "Cache Mode": "キャッシュモード", "Random mode": "ランダムモード",
    "Host Connection Mode": "ホスト接続モード", "Link Separation": "リンクセパレーション",
    "Target ID": "ターゲットID", "Port Type": "ポートタイプ", "Port Option": "ポートオプション",
    "Reset/LIP Mode(Signal)": "リセット/LIPモード(信号伝達)",
    "Reset/LIP Mode(Process)": "リセット/LIPモード(処理伝達)",
    "LIP Port All Reset Mode": "LIPポート全リセットモード",
    "Target Reset (Bus Device Reset) Mode": "Target Reset (Bus Device Reset)モード",
    "Reserve Mode": "Reserveモード", "Logical Unit Reset Mode": "Logical Unit Reset伝播モード",
    "Third Party Process Logout Mode": "Third Party Process Logout伝播モード",
    "ROM Pseudo-response command processing": "ROM疑似応答",
    "Save Data pointer response": "Save Data pointer応答",
    "Nothing": "報告しない", "Only After Data": "データ転送後に報告する",
    "Controller Identifier": "コントローラ識別子", "Enable": "有効", "Disable": "無効",
    "RS232C Error Information Outflow Mode": "RS232Cエラー情報送出モード",
    "ON (NORMAL)": "ON(ノーマル)",
    "Write & Verify Execution Mode": "ライトアンドベリファイ実行モード",
    "LAN Const": "LAN構成", "IP Address": "IPアドレス", "Subnet Mask": "サブネットマスク",
    "Default Gateway": "デフォルトゲートウェイ", "Ether Address": "イーサアドレス",
    "SCSI transfer rate": "SCSI転送速度", "FD Back UP": "FD バックアップ",
}


def vc(a, b):
    """Unit::versionCompare for revisions whose second character is below '6'."""
    def norm(t):
        t = list((t + "\0" * 9)[:9])
        t[0] = "0"
        t[2] = "0"
        return "".join(t[:6]).split("\0")[0]
    a, b = norm(a), norm(b)
    return (a > b) - (a < b)


def ge(rev, pat):
    return vc(rev, pat) >= 0


class Writer:
    def __init__(self, ja):
        self.ja = ja
        self.lines = []

    def t(self, text):
        return JA.get(text, text) if self.ja else text

    def line(self, indent, key, value):
        self.lines.append(" " * indent + self.t(key) + " = " + value)

    def head(self, indent, key):
        self.lines.append(" " * indent + self.t(key))

    def raw(self, text):
        self.lines.append(text)

    def onoff(self, indent, key, on, valid=True):
        self.line(indent, key, ("ON" if on else "OFF") if valid else "---")


def fixture(rev, fibre, dual, hp2, ja=False):
    w = Writer(ja)
    exp = []
    ports = 2 if fibre else 1
    ctls = 2 if dual else 1
    t = w.t
    w.raw("System parameter list.")
    w.raw("")
    w.raw("QV Name : array1")
    w.raw("Date : 2026/12/13 09:00:00")
    w.raw("Micro Program Revision : " + rev)
    w.raw("Flash Program Revision : " + rev)
    w.raw("Array Unit Type : RE500")
    w.raw("")
    w.head(0, "---- Common Parameter ----")

    # Startup: dual active with take-over on a dual unit, single mode otherwise.
    if dual:
        w.line(0, "System Startup Attribute", t("Dual Active Mode"))
        w.line(2, "SCSI ID/Port ID Take-over Mode", t("Used"))
        w.head(2, "Default Controller")
        for p in range(ports):
            w.line(4, "Port " + "AB"[p], "Ctl%d" % (p % 2))
        w.line(2, "Data Share Mode", t("Used"))
        exp += ["startup_attr 10", "data_share 8"]
        exp += ["port_d_ctl[%d] %d" % (p, p % 2) for p in range(ports)]
    else:
        w.line(0, "System Startup Attribute", t("Single Mode"))
        w.line(2, "SCSI ID/Port ID Take-over Mode", "---")
        w.head(2, "Default Controller")
        for p in range(ports):
            w.line(4, "Port " + "AB"[p], "---")
        w.line(2, "Data Share Mode", "---")
        exp += ["startup_attr 0", "data_share 0"]

    modes1 = ["Open VMS Mode", "TRESPASS Mode", "Wolfpack Mode", "Standard Mode"]
    codes1 = {"Open VMS Mode": 1, "TRESPASS Mode": 4, "Wolfpack Mode": 2, "Standard Mode": 0}
    w.head(0, "Host Connection Mode 1")
    for c in range(ctls):
        for p in range(ports):
            m = modes1[(2 * c + p) % 4]
            w.line(2, "Port %d%s" % (c, "AB"[p]), t(m))
            exp.append("mode1[%d][%d] %d" % (p, c, codes1[m]))

    w.head(0, "Host Connection Mode 2")
    host_options = {}
    for c in range(ctls):
        for p in range(ports):
            w.head(2, "Port %d%s" % (c, "AB"[p]))
            m2 = 0
            po = 0
            items = [
                # label, bit, port option, on, written, valid
                ("VxVM DMP mode enable", 0x8000, False, (c + p) % 2 == 0, True, True),
                ("ODE Mapper mode enable", 0x2000, False, False, True, not fibre),
                ("HP Connection mode enable", 0x1000, False, True, True, fibre),
                ("Report inquiry page 83H", 0x0800, False, True, True, True),
                ("UA(06/2A00) suppress mode enable", 0x0400, False, False, True, True),
                ("KELVO mode enable", 0x0200, False, True, ge(rev, "0503"), True),
                ("CCHS convert mode enable", 0x0100, False, False, ge(rev, "0503"), True),
                ("Standard INQUIRY data expand mode", 0x0080, False, True, ge(rev, "0507"), True),
                ("HP Connection mode2 enable", 0x0040, False, True, hp2, fibre),
                ("Product ID ZI400 mode", 0x0020, False, True, ge(rev, "0507"), True),
                ("HBA WWN Report Mode", 0x0010, False, False, ge(rev, "0509"), fibre),
                ("NACA Mode", 0x0008, False, True, ge(rev, "050A"), fibre),
                ("SUN Cluster Connection Mode", 0x0004, False, False, ge(rev, "050B"), True),
                ("Persistent RSV Cluster Mode", 0x0002, False, True, ge(rev, "050E"), True),
                ("ftServer Connection Mode 1", 0x8000, True, True, ge(rev, "050E/N"), fibre),
                ("ftServer Connection Mode 2", 0x4000, True, False, ge(rev, "050E/N"), fibre),
                ("SRC Read Command Reject Mode", 0x2000, True, True, ge(rev, "050F"), fibre),
                ("SPC-2 Mode", 0x0001, False, True, ge(rev, "050L/F"), True),
            ]
            for label, bit, popt, on, written, valid in items:
                if not written:
                    continue
                w.onoff(4, label, on, valid)
                if on and valid:
                    if popt:
                        po |= bit
                    else:
                        m2 |= bit
            exp.append("mode2[%d][%d] 0x%04X" % (p, c, m2))
            host_options[(c, p)] = po
    w.line(0, "Serial Number", "5001")
    exp.append('serial "5001"')
    if ge(rev, "0509"):
        w.line(0, "Delay Planned Shutdown", "30")
        exp.append("delay_time 30")
    else:
        exp.append("delay_time kept")

    w.head(0, "Option 1")
    w.onoff(2, "Drive Detach mode enable", True)
    exp.append("option 0x0008")

    w.head(0, "Option 2")
    e1 = 0
    for label, bit, on in [("Multipath(Controller)", 0x4000, True), ("PROCOM mode enable", 0x1000, False),
                           ("Report status (normal / warning)", 0x0800, True),
                           ("Multipath (Array Unit)", 0x0400, False), ("Turbo LU Warning", 0x0200, True)]:
        w.onoff(2, label, on)
        e1 |= bit if on else 0
    exp.append("e_option 0x%04X" % e1)
    e2 = 0
    e2f = 0
    later = [("NX Mode", 0x8000, True, ge(rev, "0507") and vc(rev, "0508") != 0),
             ("Auto Reconstruction Mode", 0x4000, True, ge(rev, "0509")),
             ("Forced Write Through Mode", 0x2000, False, ge(rev, "0509")),
             ("Changing Logical Unit Mode 1", 0x1000, True, ge(rev, "050E/M")),
             ("Multiple Stream Mode", 0x0800, False, ge(rev, "050E/Q"))]
    for label, bit, on, written in later:
        if written:
            w.onoff(2, label, on)
            e2 |= bit if on else 0
    if ge(rev, "0509"):
        w.onoff(2, "RAID3 Mode", True, fibre)
        e2f = 0x80 if fibre else 0
    if ge(rev, "0507"):
        exp.append("e_option2 0x%04X" % e2)
        exp.append("e_option2_fibre 0x%02X" % e2f)
    else:
        exp.append("e_option2 kept")

    w.line(0, "Data Striping Size", "64KB")
    exp.append("striping 3")
    if not fibre:
        w.line(0, "LU Size Report to the Host", t("Not Adjust"))
        exp.append("lu_size_report 1")
    w.line(0, "Operation if the Processor failures Occurs", t("Shutdown the System"))
    exp.append("failures 0x80")

    w.head(0, "INQUIRY Information")
    w.onoff(2, "Command Queuing", False)
    w.line(2, "ANSI Version", "---" if fibre else "SCSI-3")
    w.line(2, "Vendor ID", "PLENVOR")
    w.line(2, "Product ID", "RE500")
    w.line(2, "ROM Microprogram Version", "05")
    w.line(2, "RAM Microprogram Version", "09")
    exp += ["command_que 8", "ansi_version %d" % (0 if fibre else 0x20), 'vendor "PLENVOR "',
            'product "RE500           "', 'rom_micro "05"', 'ram_micro "09"']
    if ge(rev, "0503"):
        w.head(0, "Web Title")
        w.line(2, "Web Title", '"Array One"')
        exp.append('web_title "Array One"')
    else:
        exp.append("web_title kept")
    w.line(0, "Cache Mode", t("Random mode"))
    exp.append("cache_mode 4")
    if ge(rev, "0503"):
        w.head(0, "Host Connection Mode")
        w.onoff(2, "Link Separation", True, fibre)
    exp.append("link_separation 4" if fibre and ge(rev, "0503") else "link_separation kept")

    for c in range(ctls):
        w.head(0, "---- CTL%d Parameter ----" % c)
        w.head(0, "Target ID")
        w.raw("  S-TID,M-LUN : YES")
        w.raw("  M-TID,S-LUN : NO")
        w.raw("  M-TID,M-LUN : NO")
        w.raw("")
        w.raw("  Data")
        w.raw("  Port  Target ID     H-LUN     LUN")
        for p in range(ports):
            w.raw("  %d%s       %2d           --       --" % (c, "AB"[p], 2 * c + p + 1))
            exp.append("single[%d][%d] %d" % (c, p, 2 * c + p + 1))
        exp.append("tid_mode[%d] 0" % c)
        w.head(0, "Port Type")
        w.head(2, "Port Option")
        blocks = [("Reset/LIP Mode(Signal)", 0x20000000, True, True, True),
                  ("Reset/LIP Mode(Process)", 0x40000000, False, True, True),
                  ("LIP Port All Reset Mode", 0x80000000, True, True, fibre),
                  ("Target Reset (Bus Device Reset) Mode", 0x10000000, True, True, True),
                  ("Reserve Mode", 0x08000000, False, True, True),
                  ("Logical Unit Reset Mode", 0x04000000, False, True, fibre),
                  ("Third Party Process Logout Mode", 0x02000000, True, ge(rev, "0504"), fibre)]
        added = 0
        for label, bit, on, written, valid in blocks:
            if not written:
                continue
            w.head(4, label)
            for p in range(ports):
                w.onoff(6, "Port " + "AB"[p], on, valid)
            added |= bit if on and valid else 0
        for p in range(ports):
            exp.append("port_option[%d][%d] 0x%08X" % (c, p, host_options[(c, p)] | added))
        if fibre:
            w.line(0, "ROM Pseudo-response command processing", "---")
            exp.append("rom_mode[%d] 0" % c)
        else:
            w.line(0, "ROM Pseudo-response command processing", "Not Ready")
            exp.append("rom_mode[%d] 16" % c)
        w.head(0, "Save Data pointer response")
        for p in range(ports):
            w.line(2, "Port " + "AB"[p], "---" if fibre else t("Only After Data"))
            exp.append("save[%d][%d] %d" % (c, p, 0 if fibre else 0x20))
        if c == 0:
            w.line(0, "Controller Identifier", t("Enable") + "(CTLNAME0 C0)")
            exp += ["id_mode[0] 1", 'id_front[0] "CTLNAME0"']
        else:
            w.line(0, "Controller Identifier", t("Disable"))
            exp += ["id_mode[1] 0", 'id_front[1] "RE500-00"']
        w.line(0, "RS232C Error Information Outflow Mode", t("ON (NORMAL)"))
        w.onoff(0, "Write & Verify Execution Mode", False)
        exp += ["error_out[%d] 8" % c, "write_verify[%d] 0x20" % c]
        w.head(0, "LAN Const")
        w.onoff(2, "DHCP", c == 1)
        w.line(2, "IP Address", "10.0.0.%d" % (10 + c))
        w.line(2, "Subnet Mask", "255.255.255.0")
        w.line(2, "Default Gateway", "10.0.0.1")
        w.line(2, "Ether Address", "00:00:87:00:00:0%d" % c)
        exp += ["dhcp[%d] %d" % (c, 0x80 if c == 1 else 0), 'ip[%d] "10.0.0.%d"' % (c, 10 + c),
                'subnet[%d] "255.255.255.0"' % c, 'gateway[%d] "10.0.0.1"' % c]
        w.head(0, "SCSI transfer rate")
        # The record's board types: port A 3, port B 1.
        for p in range(ports):
            word, code = [("40(80)MB/S", 10), ("ASYNC", 255)][p]
            w.line(2, "Port " + "AB"[p], "---" if fibre else word)
            exp.append("rate[%d][%d] %d" % (c, p, 0 if fibre else code))
    w.head(0, "--- Parameter ---")
    w.raw(t("FD Back UP") + " = YES")
    w.raw("")
    exp.append("fd_backup 0x80")
    return "\n".join(w.lines) + "\n", "\n".join(exp) + "\n"


def name_of(rev, fibre, dual, hp2):
    return "%s_%s_%s%s" % (rev.replace("/", "-"), "fibre" if fibre else "scsi",
                           "dual" if dual else "single", "" if hp2 else "_nohp2")


CASES = []
for rev in ["0502", "0503", "0504", "0507", "0508", "0509", "050E/N", "050F", "050L/F"]:
    CASES.append((rev, False, True, True))
    CASES.append((rev, True, True, True))
CASES += [("0502", True, False, False), ("0509", True, False, False), ("050L/F", True, False, False),
          ("0502", False, True, False), ("0507", False, False, False)]
JA_CASES = [("050L/F", True, True, True), ("0502", False, True, False)]


def fibre_rev(rev):
    """The fibre-channel form of a revision: third character '5'."""
    return rev[:2] + "5" + rev[3:]


def main():
    os.makedirs(HERE, exist_ok=True)
    for rev, fibre, dual, hp2 in CASES:
        r = fibre_rev(rev) if fibre else rev
        text, exp = fixture(r, fibre, dual, hp2)
        base = os.path.join(HERE, name_of(rev, fibre, dual, hp2))
        with open(base + ".txt", "w") as f:
            f.write(text)
        with open(base + ".expect", "w") as f:
            f.write(exp)
    for rev, fibre, dual, hp2 in JA_CASES:
        r = fibre_rev(rev) if fibre else rev
        text, _ = fixture(r, fibre, dual, hp2, ja=True)
        with open(os.path.join(HERE, name_of(rev, fibre, dual, hp2) + "_ja.utf8.txt"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()

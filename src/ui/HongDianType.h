/*
 * Plain integer keys under which HongDianManager files counts, badges and groups alike. Values
 * must stay distinct, because two names with one number would share a count and light each other's
 * badges. Nothing is derived from the digits: an id becomes a group only when JiaZu is given its
 * member list.
 */
#pragma once

// The red-dot badge ids: a feature button and the tabs behind it each have their own.
struct HongDianType {
    static constexpr int RENWU = 101;
    static constexpr int DailyTask = 102;
    static constexpr int MainTask = 103;
    static constexpr int GuideTask = 104;
    static constexpr int BEIBAO = 201;
    static constexpr int BUDUI = 202;
    static constexpr int ZHANDOUDAOJU = 203;
    static constexpr int CAILIAO = 204;
    // Lookups compare the whole number, so 2041 and 2042 add to 204 only if JiaZu lists them as
    // its members.
    static constexpr int JINJIECAILIAO = 2041;
    static constexpr int GONGYICAILIAO = 2042;
    static constexpr int PUTONGDAOJU = 205;
    static constexpr int GONGJUDAOJU = 206;
    static constexpr int TIANFUHUIZHANG = 207;
    static constexpr int YINGXIONGXINGXIANG = 208;
    static constexpr int YINGXIONGBG = 209;
    static constexpr int YINGXIONGDAOHANG = 210;
    static constexpr int YINGXIONG = 301;
    static constexpr int TUJIAN = 302;
    static constexpr int ZHUANGBEI = 303;
    static constexpr int YOUJIAN = 401;
    static constexpr int ZHAOHUAN = 501;
    static constexpr int LIANMENG = 601;
    static constexpr int LIANMENGCHAT = 602;
    static constexpr int LIANMENGGONGGAO = 603;
    static constexpr int LIANMENGZHAN = 604;
    static constexpr int SHANGDIANZUANSHILIBAO = 701;
    static constexpr int SHANGDIANZUANSHILIBAOBUT = 702;
    static constexpr int HUODONG = 801;
    static constexpr int MAZE = 901;
    static constexpr int Wheel = 1001;
};

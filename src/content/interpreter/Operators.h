// The operators of content streams (ISO 32000-1, Annex A), found from their name without a search: the
// name's bytes, packed into one number, select a case of a switch.
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::pivra::content {

enum class ContentOperator : std::uint8_t {
  kUnknown,
  kQuote,
  kDoubleQuote,
  kb,
  kbStar,
  kB,
  kBStar,
  kBDC,
  kBMC,
  kBT,
  kBX,
  kc,
  kcm,
  kcs,
  kCS,
  kd,
  kDo,
  kDP,
  kEMC,
  kET,
  kEX,
  kf,
  kfStar,
  kF,
  kg,
  kgs,
  kG,
  kh,
  ki,
  kj,
  kJ,
  kk,
  kK,
  kl,
  km,
  kM,
  kMP,
  kn,
  kq,
  kQ,
  kQq,
  kre,
  krg,
  kri,
  kRG,
  ks,
  ksc,
  kscn,
  kS,
  kSC,
  kSCN,
  ksh,
  kTStar,
  kTc,
  kTd,
  kTf,
  kTj,
  kTm,
  kTr,
  kTs,
  kTw,
  kTz,
  kTD,
  kTJ,
  kTL,
  kv,
  kw,
  kW,
  kWStar,
  ky,
  kBI,
  kd0,
  kd1
};

inline constexpr std::uint32_t PackOperatorName(std::string_view name) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < name.size(); ++i) packed |= std::uint32_t{static_cast<unsigned char>(name[i])} << (8 * i);
  return packed;
}

// The operator of a keyword; kUnknown for any other.
inline ContentOperator FindOperator(std::string_view name) {
  if (name.empty() || name.size() > 3) return ContentOperator::kUnknown;
  switch (PackOperatorName(name)) {
    case 0x000027:  // '
      return ContentOperator::kQuote;
    case 0x000022:  // "
      return ContentOperator::kDoubleQuote;
    case 0x000062:  // b
      return ContentOperator::kb;
    case 0x002A62:  // b*
      return ContentOperator::kbStar;
    case 0x000042:  // B
      return ContentOperator::kB;
    case 0x002A42:  // B*
      return ContentOperator::kBStar;
    case 0x434442:  // BDC
      return ContentOperator::kBDC;
    case 0x434D42:  // BMC
      return ContentOperator::kBMC;
    case 0x005442:  // BT
      return ContentOperator::kBT;
    case 0x005842:  // BX
      return ContentOperator::kBX;
    case 0x000063:  // c
      return ContentOperator::kc;
    case 0x006D63:  // cm
      return ContentOperator::kcm;
    case 0x007363:  // cs
      return ContentOperator::kcs;
    case 0x005343:  // CS
      return ContentOperator::kCS;
    case 0x000064:  // d
      return ContentOperator::kd;
    case 0x006F44:  // Do
      return ContentOperator::kDo;
    case 0x005044:  // DP
      return ContentOperator::kDP;
    case 0x434D45:  // EMC
      return ContentOperator::kEMC;
    case 0x005445:  // ET
      return ContentOperator::kET;
    case 0x005845:  // EX
      return ContentOperator::kEX;
    case 0x000066:  // f
      return ContentOperator::kf;
    case 0x002A66:  // f*
      return ContentOperator::kfStar;
    case 0x000046:  // F
      return ContentOperator::kF;
    case 0x000067:  // g
      return ContentOperator::kg;
    case 0x007367:  // gs
      return ContentOperator::kgs;
    case 0x000047:  // G
      return ContentOperator::kG;
    case 0x000068:  // h
      return ContentOperator::kh;
    case 0x000069:  // i
      return ContentOperator::ki;
    case 0x00006A:  // j
      return ContentOperator::kj;
    case 0x00004A:  // J
      return ContentOperator::kJ;
    case 0x00006B:  // k
      return ContentOperator::kk;
    case 0x00004B:  // K
      return ContentOperator::kK;
    case 0x00006C:  // l
      return ContentOperator::kl;
    case 0x00006D:  // m
      return ContentOperator::km;
    case 0x00004D:  // M
      return ContentOperator::kM;
    case 0x00504D:  // MP
      return ContentOperator::kMP;
    case 0x00006E:  // n
      return ContentOperator::kn;
    case 0x000071:  // q
      return ContentOperator::kq;
    case 0x000051:  // Q
      return ContentOperator::kQ;
    case 0x007151:  // Qq
      return ContentOperator::kQq;
    case 0x006572:  // re
      return ContentOperator::kre;
    case 0x006772:  // rg
      return ContentOperator::krg;
    case 0x006972:  // ri
      return ContentOperator::kri;
    case 0x004752:  // RG
      return ContentOperator::kRG;
    case 0x000073:  // s
      return ContentOperator::ks;
    case 0x006373:  // sc
      return ContentOperator::ksc;
    case 0x6E6373:  // scn
      return ContentOperator::kscn;
    case 0x000053:  // S
      return ContentOperator::kS;
    case 0x004353:  // SC
      return ContentOperator::kSC;
    case 0x4E4353:  // SCN
      return ContentOperator::kSCN;
    case 0x006873:  // sh
      return ContentOperator::ksh;
    case 0x002A54:  // T*
      return ContentOperator::kTStar;
    case 0x006354:  // Tc
      return ContentOperator::kTc;
    case 0x006454:  // Td
      return ContentOperator::kTd;
    case 0x006654:  // Tf
      return ContentOperator::kTf;
    case 0x006A54:  // Tj
      return ContentOperator::kTj;
    case 0x006D54:  // Tm
      return ContentOperator::kTm;
    case 0x007254:  // Tr
      return ContentOperator::kTr;
    case 0x007354:  // Ts
      return ContentOperator::kTs;
    case 0x007754:  // Tw
      return ContentOperator::kTw;
    case 0x007A54:  // Tz
      return ContentOperator::kTz;
    case 0x004454:  // TD
      return ContentOperator::kTD;
    case 0x004A54:  // TJ
      return ContentOperator::kTJ;
    case 0x004C54:  // TL
      return ContentOperator::kTL;
    case 0x000076:  // v
      return ContentOperator::kv;
    case 0x000077:  // w
      return ContentOperator::kw;
    case 0x000057:  // W
      return ContentOperator::kW;
    case 0x002A57:  // W*
      return ContentOperator::kWStar;
    case 0x000079:  // y
      return ContentOperator::ky;
    case 0x004942:  // BI
      return ContentOperator::kBI;
    case 0x003064:  // d0
      return ContentOperator::kd0;
    case 0x003164:  // d1
      return ContentOperator::kd1;
    default:
      return ContentOperator::kUnknown;
  }
}

}  // namespace zel::pivra::content

#pragma once
// Speaker roles of the eight outputs and the availability of every role in
// the strips' role menus.
//
// A role is one byte 0..24 that travels to the device and into files. Bytes
// from the device or a file may hold anything, so a code above 24 is kept as
// it is but never used to index a table, a text or a menu id: there it
// counts as "no role".
//
// All of this belongs to the UI thread.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/ParamImage.h"

// Role codes (wire values).
inline constexpr std::uint8_t ROLE_NONE = 0;
inline constexpr std::uint8_t ROLE_FL_TWEETER = 1;
inline constexpr std::uint8_t ROLE_FL_MIDRANGE = 2;
inline constexpr std::uint8_t ROLE_FL_WOOFER = 3;
inline constexpr std::uint8_t ROLE_FL_MID_TWEETER = 4;
inline constexpr std::uint8_t ROLE_FL_MID_WOOFER = 5;
inline constexpr std::uint8_t ROLE_FL_FULL = 6;
inline constexpr std::uint8_t ROLE_FR_TWEETER = 7;
inline constexpr std::uint8_t ROLE_FR_MIDRANGE = 8;
inline constexpr std::uint8_t ROLE_FR_WOOFER = 9;
inline constexpr std::uint8_t ROLE_FR_MID_TWEETER = 10;
inline constexpr std::uint8_t ROLE_FR_MID_WOOFER = 11;
inline constexpr std::uint8_t ROLE_FR_FULL = 12;
inline constexpr std::uint8_t ROLE_RL_TWEETER = 13;
inline constexpr std::uint8_t ROLE_RL_WOOFER = 14;
inline constexpr std::uint8_t ROLE_RL_FULL = 15;
inline constexpr std::uint8_t ROLE_RR_TWEETER = 16;
inline constexpr std::uint8_t ROLE_RR_WOOFER = 17;
inline constexpr std::uint8_t ROLE_RR_FULL = 18;
inline constexpr std::uint8_t ROLE_C_TWEETER = 19;
inline constexpr std::uint8_t ROLE_C_WOOFER = 20;
inline constexpr std::uint8_t ROLE_C_FULL = 21;
inline constexpr std::uint8_t ROLE_SUB_L = 22;
inline constexpr std::uint8_t ROLE_SUB_R = 23;
inline constexpr std::uint8_t ROLE_SUB = 24;

inline constexpr int kMaxRole = ROLE_SUB;
inline constexpr int kRoleCount = kMaxRole + 1;

// States of a role item in the role table.
inline constexpr std::uint8_t ROLE_ITEM_BLOCKED = 1; // may not be chosen
inline constexpr std::uint8_t ROLE_ITEM_IN_USE = 2;  // an output has it
inline constexpr std::uint8_t ROLE_ITEM_FREE = 3;

// g_roleTable: byte 0 the "none" item, bytes 1..24 the role items, byte 25
// spare, bytes 26..33 the role codes of outputs 0..7.
inline constexpr std::size_t kRoleTableSize = 34;
inline constexpr std::size_t kRoleOutputBase = 26;
inline constexpr int kRoleOutputs = 8;
using RoleTable = std::array<std::uint8_t, kRoleTableSize>;

extern RoleTable g_roleTable;
// Copy taken at start-up: the default output map.
extern RoleTable g_savedRoleTable;

// Menu command of role r in the speaker-role popup.
inline constexpr int kRoleMenuIdBase = 4100;

inline constexpr bool IsRoleCode(int code) { return code >= 0 && code <= kMaxRole; }
// The code to use as an index: unknown codes count as no role.
inline constexpr int RoleIndex(int code) { return IsRoleCode(code) ? code : ROLE_NONE; }
inline constexpr int RoleMenuId(int code) { return kRoleMenuIdBase + RoleIndex(code); }

// Display name of a role; "&&" stands for one displayed ampersand (menus
// and buttons). Unknown codes give the name of "no role".
std::string_view RoleName(int code, bool chinese);

// Role byte of an output as stored (0 for an output outside 0..7).
std::uint8_t OutputRole(int output);
void SetOutputRole(int output, std::uint8_t role);

// Every byte of the table := free, the eight role bytes included; callers
// load the roles right afterwards.
void ResetRoleStates();
// AssignRole for the role of every output in order; unknown codes skipped.
void ReapplyRoles();
// Single changes of one output's role: release the old one, assign the new.
void AssignRole(int role, int output);
void ReleaseRole(int role, int output);
// In use stays in use; blocked and free become free.
std::uint8_t RoleItemState(std::uint8_t state);
// For each output with a role, later outputs with the same role lose it.
bool ClearDuplicateRoles();
bool AnyOutputHasRole();
// The roles are replaced wholesale from system bytes 16..23 (the device's
// copy); duplicates are cleared there as well. True when any was cleared,
// so the caller sends the cleaned roles back.
bool RebuildRoleStates();

// 0 left, 1 right, -1 neither (or an unknown role / output).
int RoleSide(int output);
// Both outputs carry split roles of the same speaker.
bool IsSameSplitGroup(int output, int other);
// The left/right twin of a role, or -1.
int MirrorRole(int role);

// Mirrored output pairs: {first output, second output, used flag}.
struct RolePair {
    int first = 0;
    int second = 0;
    int used = 0;
};
inline constexpr std::size_t kRolePairCount = 4;
using RolePairList = std::array<RolePair, kRolePairCount>;

extern RolePairList g_mirrorPairs;
extern RolePairList g_linkPairs;

bool FindMirrorPairs();
// Like FindMirrorPairs without the subwoofer pair, left output first.
bool FindLinkPairs();
bool AnyMirrorPair();
bool AnyLinkPair();
void ClearRolePairs(RolePairList& pairs);

inline constexpr bool IsTweeterRole(int role)
{
    return role == ROLE_FL_TWEETER || role == ROLE_FR_TWEETER || role == ROLE_RL_TWEETER
        || role == ROLE_RR_TWEETER || role == ROLE_C_TWEETER;
}

// A tweeter's crossover in the SLOT_XOVER layout (u16 high-pass Hz, family,
// slope, u16 low-pass Hz, family, slope): the high-pass is raised to at
// least 1000 Hz, a low-pass left below it opens to 20000 Hz, and the "off"
// high-pass slope becomes 12 dB/oct. True when a byte changed.
bool FixTweeterCrossover(std::span<std::uint8_t, kSlotSize> xover);
// The same for every output of the image whose role (role table) is a
// tweeter. Holds the data lock while it touches the image. Returns the
// outputs whose crossover it changed.
std::bitset<kRoleOutputs> FixTweeterCrossovers(PresetImage& image = g_paramImage);

// Start-up values of the role module and its small shared objects: the
// default map, its saved copy, the device's role bytes, speaker groups,
// empty link pairs, the link and map-lock flags, the input-group table and
// the channel clipboard.
void InitRoleDefaults();

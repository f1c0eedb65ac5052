#pragma once
// The outputs that carry the split roles of one speaker. The mixer and
// output pages link the delays of a group's outputs by it.
#include <array>
#include <functional>

// State of a group: absent (fewer than two outputs, or more than three),
// present, or linked by a page.
enum RoleGroupState : int {
    kGroupAbsent = -1,
    kGroupPresent = 0,
    kGroupLinked = 1,
};

struct SpeakerGroup {
    int state = kGroupAbsent;
    // member[k] is k when output k belongs to the group, else -1.
    std::array<int, 8> member{};

    void Reset();
    void Add(int output);
    int Count() const;
};

// A front side also remembers how it is split.
struct FrontSpeakerGroup : SpeakerGroup {
    // Two outputs: 2 tweeter and woofer, 1 tweeter and another, 3 no
    // tweeter; three outputs: 4; otherwise -1.
    int m_splitKind = -1;
    // The split roles found, in output order; never more than three.
    std::array<int, 3> role{};
    int roleCount = 0;

    void Reset();
    void AddRole(int output, int roleCode);
};

class CSpeakerGroups {
public:
    CSpeakerGroups() { Reset(); }

    // Every group absent and empty.
    void Reset();
    // Rebuilds the groups from the eight output roles. The caller may pass
    // the hiding of a window that showed the old groups.
    void Build(const std::function<void()>& hideWindow = {});

    SpeakerGroup m_centre;
    FrontSpeakerGroup m_frontLeft;
    FrontSpeakerGroup m_frontRight;
    SpeakerGroup m_rearLeft;
    SpeakerGroup m_rearRight;
    SpeakerGroup m_subwoofer;
};

extern CSpeakerGroups g_speakerGroups;

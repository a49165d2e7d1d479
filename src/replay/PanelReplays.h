#pragma once
// The replays list, opened from the home screen: newest first, a page of kRows at a time, each
// with its level, its breaks and best amount, a keep toggle (kept replays are never pruned) and
// buttons to watch it in the viewer or to make its clip there. The list is read again each time
// the panel shows and after every keep.
#include <string>
#include <vector>

#include "ui/PanelBase.h"

namespace rd {

class Button;
class GameObject;
class Image;
class Text;

class PanelReplays : public PanelBase {
public:
    static constexpr int kRows = 5;

    struct Row {
        Ref<GameObject> go;
        Ref<Text> _tmpLevel;
        Ref<Text> _tmpBreaks;
        Ref<Image> _keepIcon;
        Ref<Button> _btnWatch;
        Ref<Button> _btnExport;
    };
    std::vector<Row> _rows;  ///< kRows, top to bottom
    Ref<Text> _tmpPage;
    Ref<Text> _tmpEmpty;
    Ref<GameObject> _btnPrev;
    Ref<GameObject> _btnNext;

    /// One replay of the folder as the list shows it.
    struct Entry {
        std::string path;
        int level = 0;  ///< 0-based
        int breaks = 0;
        int32_t best = 0;
        bool kept = false;
        bool viewable = false;  ///< its view track is there and sound
    };
    const std::vector<Entry>& entries() const { return m_entries; }
    int page() const { return m_page; }

    void OnEnable() override;
    /// Reads the replays folder again and fills the rows of the current page.
    void Refresh();

    void Watch_OnClick(int row);
    void Export_OnClick(int row);
    void Keep_OnClick(int row);
    void Prev_OnClick();
    void Next_OnClick();
    void Close_OnClick();

private:
    void Fill();
    const Entry* EntryAt(int row) const;
    bool Watch(int row, bool exportClip);

    std::vector<Entry> m_entries;
    int m_page = 0;
};

}  // namespace rd

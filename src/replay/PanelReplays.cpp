/*
 * Builds the replay list from the store's folder, shows a page of it and opens a chosen replay in
 * the viewer. Refresh() decodes the files into m_entries and brings m_page into range, then Fill()
 * writes the current page into the rows without reading the files again. The row handlers find
 * their replay through EntryAt(), so a row index means something only together with m_page.
 * Pointers from EntryAt() point into m_entries and do not survive a Refresh().
 */
#include "replay/PanelReplays.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"
#include "replay/ViewTrack.h"
#include "ui/UIManager.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

// A file that cannot be opened gives an empty vector, which DecodeReplay() turns down as not a
// replay file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Click() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace

void PanelReplays::OnEnable() {
    PanelBase::OnEnable();
    m_page = 0;
    Refresh();
}

// Walks the store's names from the back, so the rows show the reverse of List()'s order. A replay
// whose view track and replay file both fail to decode, for instance one with no track and another
// physics version, is left out of the list.
void PanelReplays::Refresh() {
    m_entries.clear();
    std::vector<std::string> names = ReplayStore::List();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        Entry e;
        e.path = ReplayStore::Folder() + "/" + *it;
        e.kept = ReplayStore::IsKept(*it);
        // The view track tells what the list shows; a replay without one still names its level.
        if (ViewTrackDecodeResult t = DecodeViewTrack(ReadBytes(ReplayStore::TrackPathOf(e.path))); t.track) {
            e.viewable = true;
            e.level = t.track->level;
            e.breaks = int(t.track->breaks.size());
            if (const ViewBreak* best = t.track->BestBreak()) e.best = best->amount;
        } else if (ReplayDecodeResult r = DecodeReplay(ReadBytes(e.path), kPhysicsVersion); r.replay) {
            e.level = r.replay->level;
            e.breaks = int(r.replay->breaks.size());
            if (const ReplayBreak* best = r.replay->BestBreak()) e.best = best->amount;
        } else {
            continue;
        }
        m_entries.push_back(e);
    }
    // Rounds up: 11 entries give (11 + 5 - 1) / 5 = 3 pages, and an empty list still counts as
    // one. The clamp matters when entries have gone since the last read: page index 2 becomes 1
    // once 10 remain.
    const int pages = std::max(1, int((m_entries.size() + kRows - 1) / kRows));
    m_page = std::clamp(m_page, 0, pages - 1);
    Fill();
}

void PanelReplays::Fill() {
    const int pages = std::max(1, int((m_entries.size() + kRows - 1) / kRows));
    for (int i = 0; i < int(_rows.size()); ++i) {
        const Row& row = _rows[size_t(i)];
        const Entry* e = EntryAt(i);
        if (GameObject* go = row.go.get()) go->SetActive(e != nullptr);
        if (!e) continue;
        if (Text* t = row._tmpLevel.get()) t->SetText("LEVEL " + std::to_string(e->level + 1));
        if (Text* t = row._tmpBreaks.get())
            t->SetText(e->breaks == 0 ? "NO BREAKS"
                                      : std::to_string(e->breaks) +
                                            (e->breaks == 1 ? " BREAK · BEST " : " BREAKS · BEST ") +
                                            UtilGame::ConvertMoneyToText(e->best));
        if (Image* keep = row._keepIcon.get())
            keep->sprite = Sprites::Get(e->kept ? "icon_star" : "icon_star_empty");
        if (Button* b = row._btnWatch.get()) b->SetInteractable(e->viewable);
        if (Button* b = row._btnExport.get()) b->SetInteractable(e->viewable);
    }
    if (Text* t = _tmpEmpty.get()) t->gameObject().SetActive(m_entries.empty());
    if (Text* t = _tmpPage.get()) {
        t->gameObject().SetActive(pages > 1);
        t->SetText(std::to_string(m_page + 1) + " / " + std::to_string(pages));
    }
    if (GameObject* b = _btnPrev.get()) b->SetActive(m_page > 0);
    if (GameObject* b = _btnNext.get()) b->SetActive(m_page + 1 < pages);
}

// On page index 2, row 1 is entry 2 * 5 + 1 = 11, which gives null when the list holds 11 entries
// (0 to 10).
const PanelReplays::Entry* PanelReplays::EntryAt(int row) const {
    const size_t i = size_t(m_page) * kRows + size_t(row);
    return row >= 0 && row < kRows && i < m_entries.size() ? &m_entries[i] : nullptr;
}

bool PanelReplays::Watch(int row, bool exportClip) {
    const Entry* e = EntryAt(row);
    if (!e || !e->viewable) return false;
    // The track is decoded again because the file may have changed or gone since the list was
    // read. In that case the warning has to use e->path before Refresh() clears the entry.
    ViewTrackDecodeResult t = DecodeViewTrack(ReadBytes(ReplayStore::TrackPathOf(e->path)));
    if (!t.track) {
        Log::Warning("Replay: " + e->path + ": " + t.error);
        Refresh();
        return false;
    }
    ReplayViewer* viewer = ReplayViewer::Open(std::move(*t.track), e->path);
    if (viewer && exportClip) viewer->StartExport();
    return viewer != nullptr;
}

void PanelReplays::Watch_OnClick(int row) {
    Watch(row, false);
    Click();
}

void PanelReplays::Export_OnClick(int row) {
    Watch(row, true);
    Click();
}

void PanelReplays::Keep_OnClick(int row) {
    if (const Entry* e = EntryAt(row)) {
        if (e->kept)
            ReplayStore::Unkeep(e->path);
        else
            ReplayStore::Keep(e->path);
        Refresh();
    }
    Click();
}

void PanelReplays::Prev_OnClick() {
    m_page = std::max(0, m_page - 1);
    Fill();
    Click();
}

// A step past the last page is undone by the clamp in Refresh(); Fill() on its own does not limit
// the page.
void PanelReplays::Next_OnClick() {
    ++m_page;
    Refresh();
    Click();
}

void PanelReplays::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelReplays>();
    Click();
}

}  // namespace rd

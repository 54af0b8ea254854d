#include "engine/debuggui/DebugGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <stdexcept>
#include <string>

#include "engine/debuggui/DebugGuiFonts.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

namespace {

// The newest GUI. Each one remembers its predecessor and puts it back when destroyed, so nested
// GUIs have to end newest first for the chain to hold.
DebugGui* current = nullptr;
int openFrames = 0;  // of every context: the shared fonts are rebuilt only when none is open

// The root window covers the screen, so it must stay invisible and, when clicked, must not rise
// above the windows opened over it.
constexpr ImGuiWindowFlags kRootFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoBringToFrontOnFocus |
                                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse;

ImVec2 Im(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 Glm(const ImVec2& v) { return {v.x, v.y}; }
ImVec4 Im(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// Keeps the layout cursor where it was while a control is placed at a rectangle, and dims the
// control when the GUI is disabled.
class DebugGui::Placement {
public:
    // The pushed id keeps controls with equal labels apart; without it two text areas, both
    // labelled "##text", would share their editing state.
    Placement(DebugGui& gui, const GuiRect& rect) : saved_(ImGui::GetCursorPos()) {
        ImGui::PushID(gui.NextId());
        ImGui::SetCursorPos(Im(gui.ToPixels(rect.position())));
        ImGui::BeginDisabled(!gui.enabled_);
    }
    // BeforeLayoutItem comes first because it may continue the current line, which has to happen
    // before the control is placed.
    explicit Placement(DebugGui& gui) : layout_(true) {
        gui.BeforeLayoutItem();
        ImGui::PushID(gui.NextId());
        ImGui::BeginDisabled(!gui.enabled_);
    }
    // Undoes the constructor in reverse order. A control in layout leaves the cursor where ImGui
    // moved it, since that is where the next control goes.
    ~Placement() {
        ImGui::EndDisabled();
        ImGui::PopID();
        if (!layout_) {
            ImGui::SetCursorPos(saved_);
        }
    }
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

private:
    ImVec2 saved_{};
    bool layout_ = false;
};

// Draws text of `size` GUI pixels in the font built at the size it comes out on screen.
class DebugGui::FontScope {
public:
    // Asks for the font by on-screen size: 16 GUI pixels at a text scale of 2 request 32. The
    // scale that comes with the choice is then set on the current window.
    FontScope(const DebugGui& gui, float size, std::string_view text)
        : choice_(DebugGuiFonts::Shared().For(size * gui.textScale(), text)) {
        ImGui::PushFont(choice_.font);
        ImGui::SetWindowFontScale(choice_.scale);
    }
    ~FontScope() { ImGui::PopFont(); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    /// Applies the font's scale to the window begun since.
    void ApplyToWindow() const { ImGui::SetWindowFontScale(choice_.scale); }

private:
    DebugGuiFonts::Choice choice_;
};

// [SECTION] Frame
DebugGui::DebugGui() : previousCurrent_(current) {
    DebugGuiFonts& fonts = DebugGuiFonts::Shared();
    // The caller may be in the middle of another GUI's frame, so its context is put back once this
    // one is set up.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // A context given an atlas from outside does not own it, so destroying this GUI leaves the
    // shared fonts alive for the others.
    context_ = ImGui::CreateContext(&fonts.atlas());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the debug GUI keeps no files
    io.LogFilename = nullptr;
    // KeyMap holds indices into KeysDown, which BeginFrame fills from input.keys by position. The
    // GuiKey values must therefore match the positions in input.keys.
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(GuiKey::Backspace);
    io.KeyMap[ImGuiKey_Delete] = static_cast<int>(GuiKey::Delete);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(GuiKey::Enter);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(GuiKey::Left);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(GuiKey::Right);
    io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(GuiKey::Up);
    io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(GuiKey::Down);
    io.KeyMap[ImGuiKey_Tab] = static_cast<int>(GuiKey::Tab);
    io.KeyMap[ImGuiKey_Escape] = static_cast<int>(GuiKey::Escape);
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous);
    current = this;
}

DebugGui::~DebugGui() {
    // A GUI destroyed in mid-frame never reaches EndFrame. Without this the count would stay above
    // zero and the shared fonts would not be rebuilt again.
    if (inFrame_) {
        --openFrames;
    }
    ImGui::DestroyContext(context_);
    if (current == this) {
        current = previousCurrent_;
    }
}

DebugGui& DebugGui::Current() {
    if (current == nullptr) {
        throw std::logic_error("no debug GUI is running");
    }
    return *current;
}

bool DebugGui::HasCurrent() { return current != nullptr; }

const UiTexture& DebugGui::fontTexture() const { return DebugGuiFonts::Shared().texture(); }

// ImGui calls act on one global current context, so with several GUIs alive it has to be selected
// before a frame is opened or closed.
void DebugGui::Activate() const { ImGui::SetCurrentContext(context_); }

void DebugGui::BeginFrame(const DebugGuiInput& input) {
    if (inFrame_) {
        throw std::logic_error("the debug GUI frame is already open");
    }
    if (openFrames == 0) {
        DebugGuiFonts::Shared().Rebuild();  // the sizes and characters the last frames asked for
    }
    Activate();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = Im(input.screenSize);
    io.DeltaTime = input.deltaTime > 0.0f ? input.deltaTime : 1.0f / 60.0f;
    io.MousePos = input.pointer.x < 0.0f || input.pointer.y < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : Im(input.pointer);
    for (std::size_t i = 0; i < input.buttons.size(); ++i) {
        io.MouseDown[i] = input.buttons[i];
    }
    // A finger lands and presses in the same frame, but controls only take a press over them
    // once the pointer hovered there: such a press is held back one frame, and a tap that
    // already ended is still delivered.
    if (pressHeldBack_) {
        io.MouseDown[0] = true;
        pressHeldBack_ = false;
    } else if (input.buttons[0] && !leftReported_ && input.pointer != lastPointer_) {
        io.MouseDown[0] = false;
        pressHeldBack_ = true;
    }
    leftReported_ = io.MouseDown[0];
    lastPointer_ = input.pointer;
    io.MouseWheel = input.wheel;
    for (std::size_t i = 0; i < input.keys.size(); ++i) {
        io.KeysDown[i] = input.keys[i];
    }
    if (!input.text.empty()) {
        io.AddInputCharactersUTF8(input.text.c_str());
    }
    ImGui::NewFrame();
    pointerAreas_.clear();
    screenSize_ = input.screenSize;
    scale_ = {1.0f, 1.0f};
    enabled_ = true;
    ordinal_ = 0;
    groups_.clear();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(Im(input.screenSize));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##DebugGuiRoot", nullptr, kRootFlags);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1.0f);  // the window keeps the scale of the last frame otherwise
    inFrame_ = true;
    ++openFrames;
}

const DrawList2D& DebugGui::EndFrame() {
    if (!inFrame_) {
        throw std::logic_error("no debug GUI frame is open");
    }
    Activate();
    // A control that threw mid-frame (a developer command) leaves groups and views open.
    while (!groups_.empty()) {
        groups_.back().row ? EndRow() : EndColumn();
    }
    while (!openScrolls_.empty()) {
        EndScrollView();
    }
    ImGui::End();
    ImGui::Render();
    lastPointerAreas_.swap(pointerAreas_);
    inFrame_ = false;
    --openFrames;
    drawList_.Clear();
    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* source = data->CmdLists[n];
        const auto base = static_cast<std::uint32_t>(drawList_.vertices().size());
        for (const ImDrawVert& v : source->VtxBuffer) {
            drawList_.vertices().push_back({Glm(v.pos), Glm(v.uv), v.col});
        }
        for (const ImDrawCmd& command : source->CmdBuffer) {
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            drawList_.clipRect_set({command.ClipRect.x, command.ClipRect.y, command.ClipRect.z, command.ClipRect.w});
            drawList_.AppendCommand(static_cast<const UiTexture*>(command.TextureId), command.ElemCount);
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                drawList_.indices().push_back(base + command.VtxOffset + source->IdxBuffer[command.IdxOffset + i]);
            }
        }
    }
    return drawList_;
}

void DebugGui::scale_set(const glm::vec2& value) { scale_ = value; }

bool DebugGui::TakesPointerAt(const glm::vec2& pixel) const {
    return std::any_of(lastPointerAreas_.begin(), lastPointerAreas_.end(), [&](const PointerArea& area) {
        return pixel.x >= area.min.x && pixel.x <= area.max.x && pixel.y >= area.min.y && pixel.y <= area.max.y;
    });
}

void DebugGui::NoteItemTakesPointer() { pointerAreas_.push_back({Glm(ImGui::GetItemRectMin()), Glm(ImGui::GetItemRectMax())}); }

void DebugGui::NoteWindowTakesPointer() {
    const glm::vec2 min = Glm(ImGui::GetWindowPos());
    pointerAreas_.push_back({min, min + Glm(ImGui::GetWindowSize())});
}

// The smaller axis decides, so text does not outgrow a rectangle that is stretched unevenly: a
// scale of (2, 1) draws text at 1.
float DebugGui::textScale() const { return std::min(scale_.x, scale_.y); }

void DebugGui::BeforeLayoutItem() {
    // ImGui stacks items downwards by itself, so only a row needs action: each item but its first
    // is pulled up onto the same line. Just the innermost group counts, so a column inside a row
    // still stacks its own items.
    if (!groups_.empty() && groups_.back().row) {
        if (!groups_.back().first) {
            ImGui::SameLine();
        }
        groups_.back().first = false;
    }
}

// [SECTION] Controls at a rectangle
void DebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    Placement placement(*this, rect);
    const FontScope font(*this, SizeOf(style), text);
    ImGui::PushStyleColor(ImGuiCol_Text, Im(style.color));
    // The wrap position is an x coordinate in the window, not a width, so the cursor's x is added:
    // a cursor at 50 and a width of 100 pixels wrap at 150.
    ImGui::PushTextWrapPos(ImGui::GetCursorPos().x + rect.width * scale_.x);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

bool DebugGui::Button(const GuiRect& rect, std::string_view text) {
    Placement placement(*this, rect);
    const FontScope font(*this, kBaseFontSize, text);
    const bool clicked = ImGui::Button(std::string(text).c_str(), Im(ToPixels(rect.size())));
    NoteItemTakesPointer();
    return clicked;
}

void DebugGui::Box(const GuiRect& rect, std::string_view text) {
    Placement placement(*this, rect);
    const FontScope font(*this, kBaseFontSize, text);
    DrawBox(text, rect.size());
}

bool DebugGui::TextArea(const GuiRect& rect, std::string& text, const CharFilter& accept) {
    Placement placement(*this, rect);
    const FontScope font(*this, kBaseFontSize, text);
    return DrawTextArea(text, rect.size(), accept);
}

bool DebugGui::DrawTextArea(std::string& text, const glm::vec2& size, const CharFilter& accept) {
    if (!accept) {
        const bool changed = ImGui::InputTextMultiline("##text", &text, Im(ToPixels(size)));
        NoteItemTakesPointer();
        return changed;
    }
    auto filter = [](ImGuiInputTextCallbackData* data) {
        const auto& test = *static_cast<const CharFilter*>(data->UserData);
        return test(static_cast<char32_t>(data->EventChar)) ? 0 : 1;
    };
    const bool changed = ImGui::InputTextMultiline("##text", &text, Im(ToPixels(size)),
                                                   ImGuiInputTextFlags_CallbackCharFilter, filter,
                                                   const_cast<CharFilter*>(&accept));
    NoteItemTakesPointer();
    return changed;
}

bool DebugGui::Toggle(const GuiRect& rect, bool value, std::string_view text) {
    Placement placement(*this, rect);
    const FontScope font(*this, kBaseFontSize, text);
    ImGui::Checkbox(text.empty() ? "##toggle" : std::string(text).c_str(), &value);
    NoteItemTakesPointer();
    return value;
}

GuiRect DebugGui::Window(int id, const GuiRect& rect, std::string_view title, const std::function<void()>& content) {
    auto known = windows_.find(id);
    // Follow the caller's rectangle unless it is the one we handed back (then dragging rules).
    if (known == windows_.end() || !(known->second == rect)) {
        ImGui::SetNextWindowPos(Im(ToPixels(rect.position())));
        ImGui::SetNextWindowSize(Im(ToPixels(rect.size())));
    }
    const std::string name = std::string(title) + "###DebugGuiWindow" + std::to_string(id);
    const FontScope font(*this, kBaseFontSize, title);
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
    NoteWindowTakesPointer();
    font.ApplyToWindow();
    ImGui::BeginDisabled(!enabled_);
    std::vector<Group> outer;
    outer.swap(groups_);
    if (content) {
        content();
    }
    groups_.swap(outer);
    ImGui::EndDisabled();
    const glm::vec2 position = Glm(ImGui::GetWindowPos()) / scale_;
    const glm::vec2 size = Glm(ImGui::GetWindowSize()) / scale_;
    ImGui::End();
    const GuiRect now{position.x, position.y, size.x, size.y};
    windows_[id] = now;
    return now;
}

void DebugGui::BeginScrollView(const GuiRect& rect, glm::vec2& scroll, const glm::vec2& contentSize) {
    const int id = NextId();
    ImGui::PushID(id);
    const ImVec2 saved = ImGui::GetCursorPos();
    ImGui::SetCursorPos(Im(ToPixels(rect.position())));
    if (contentSize.x > 0.0f || contentSize.y > 0.0f) {
        ImGui::SetNextWindowContentSize(Im(ToPixels(contentSize)));
    }
    ImGui::BeginChild("##scroll", Im(ToPixels(rect.size())), false, ImGuiWindowFlags_HorizontalScrollbar);
    NoteWindowTakesPointer();
    auto known = scrolls_.find(id);
    if (known == scrolls_.end() || known->second != scroll) {
        ImGui::SetScrollX(scroll.x * scale_.x);
        ImGui::SetScrollY(scroll.y * scale_.y);
    }
    openScrolls_.push_back(id);
    scrollTargets_.push_back({&scroll, Glm(saved)});
}

void DebugGui::EndScrollView() {
    if (openScrolls_.empty()) {
        throw std::logic_error("EndScrollView without BeginScrollView");
    }
    const int id = openScrolls_.back();
    openScrolls_.pop_back();
    auto [scroll, saved] = scrollTargets_.back();
    scrollTargets_.pop_back();
    *scroll = glm::vec2(ImGui::GetScrollX(), ImGui::GetScrollY()) / scale_;
    // Remembers exactly what the caller was given, so an untouched value compares equal in the
    // next BeginScrollView.
    scrolls_[id] = *scroll;
    ImGui::EndChild();
    ImGui::PopID();
    // Back to the place before the view, so a scroll view at a rectangle does not shift controls
    // in layout.
    ImGui::SetCursorPos({saved.x, saved.y});
}

// [SECTION] Controls in layout
void DebugGui::Label(std::string_view text, const GuiStyle& style) {
    Placement placement(*this);
    const FontScope font(*this, SizeOf(style), text);
    ImGui::PushStyleColor(ImGuiCol_Text, Im(style.color));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

bool DebugGui::Button(std::string_view text, const glm::vec2& size) {
    Placement placement(*this);
    const FontScope font(*this, kBaseFontSize, text);
    const bool clicked = ImGui::Button(std::string(text).c_str(), Im(ToPixels(size)));
    NoteItemTakesPointer();
    return clicked;
}

void DebugGui::Box(std::string_view text, const glm::vec2& size) {
    Placement placement(*this);
    const FontScope font(*this, kBaseFontSize, text);
    DrawBox(text, size);
}

void DebugGui::DrawBox(std::string_view text, const glm::vec2& size) {
    const ImVec2 pixels = Im(ToPixels(size));
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max{min.x + pixels.x, min.y + pixels.y};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_FrameBg));
    draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border));
    if (!text.empty()) {
        const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, pixels.x);
        // Centred across, near the top edge: text 40 wide in a box of 100 starts 30 in. Measuring
        // and drawing use the same wrap width, so long text breaks as it was measured.
        const ImVec2 at{min.x + (pixels.x - textSize.x) * 0.5f, min.y + 2.0f};
        draw->AddText(nullptr, 0.0f, at, ImGui::GetColorU32(ImGuiCol_Text), text.data(), text.data() + text.size(),
                      pixels.x);
    }
    // Drawing straight into the draw list does not move the layout cursor; the dummy item claims
    // the space, so the next control does not land on the box.
    ImGui::Dummy(pixels);
}

bool DebugGui::TextArea(std::string& text, const glm::vec2& size, const CharFilter& accept) {
    Placement placement(*this);
    const FontScope font(*this, kBaseFontSize, text);
    return DrawTextArea(text, size, accept);
}

bool DebugGui::Toggle(bool value, std::string_view text) {
    Placement placement(*this);
    const FontScope font(*this, kBaseFontSize, text);
    ImGui::Checkbox(text.empty() ? "##toggle" : std::string(text).c_str(), &value);
    NoteItemTakesPointer();
    return value;
}

void DebugGui::BeginRow() {
    // Called before the new group is pushed, so the row itself counts as one item of the group
    // around it.
    BeforeLayoutItem();
    ImGui::BeginGroup();
    groups_.push_back({true, true});
}

void DebugGui::EndRow() {
    // Checked before anything is popped, so a wrong nesting throws and leaves the stack as it was.
    if (groups_.empty() || !groups_.back().row) {
        throw std::logic_error("EndRow without BeginRow");
    }
    groups_.pop_back();
    ImGui::EndGroup();
}

void DebugGui::BeginColumn() {
    BeforeLayoutItem();
    ImGui::BeginGroup();
    // The first field marks a column, which is how BeforeLayoutItem and the end calls tell it from
    // a row.
    groups_.push_back({false, true});
}

void DebugGui::EndColumn() {
    if (groups_.empty() || groups_.back().row) {
        throw std::logic_error("EndColumn without BeginColumn");
    }
    groups_.pop_back();
    ImGui::EndGroup();
}

}  // namespace Engine

/*
 * Answers WM_GETOBJECT for a control's window by wrapping the system's accessible object in one
 * that puts the view's own facts first. AnswerGetObject decides whether the request concerns it,
 * gets the system's object, builds the wrapper and packs it into the message's result. From then
 * on the object lives by its reference count, so a client may call it after the message has been
 * answered. Text questions pass through one helper that chooses between the view's fact and the
 * system's answer; the other calls go straight to the system's object.
 */
#include "win32/accessibility.h"

#include <oleacc.h>

#include <string>
#include <utility>

#include "win32/wide_text.h"

namespace {

// The length is passed explicitly, so an empty text becomes an empty BSTR rather than a null one.
// The string is allocated for the client, which frees it.
BSTR ToBstr(const std::string& text) {
    const std::wstring wide = Widen(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// MSAA names the object itself as a VT_I4 variant holding CHILDID_SELF, which is 0. Any other
// child id asks about a part of the control, for which the view's facts do not hold.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for a control's window with the view's own name, value, description and
// role: MSAA clients (and UI Automation through its MSAA proxy) read these; the rest is the
// system's, the window's place and state among it.
class ControlAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `system` without adding one; the last Release gives it
    // back. The facts are the object's own copy, though the functions in them still read the
    // control.
    ControlAccessible(HWND window, AccessibleFacts facts, IAccessible* system)
        : window_(window), facts_(std::move(facts)), system_(system) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. Other interfaces are refused here and not asked of the system's object, whose
        // pointers would lead a client past the view's facts.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference that the client must release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the members are gone after `delete this`, while the
        // result is still to be returned.
        const ULONG left = --references_;
        if (left == 0) {
            system_->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return system_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the name, value, description and role are the view's, where it has them.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The getter's own member pointer goes along, so that the helper can put the same question
        // to the system's object when the view has no answer.
        return Text(facts_.Name, child, name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(facts_.Value, child, value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(facts_.Description, child, description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Role 0 means the view sets none. With ROLE_SYSTEM_STATICTEXT set, for example,
        // CHILDID_SELF gets that role, while a child id of 1 still goes to the system.
        if (!IsSelf(child) || facts_.Role == 0) return system_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = facts_.Role;
        return S_OK;
    }

    // The rest: the system's object for the window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return system_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return system_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    // Private, so that the object can be neither deleted from outside nor put on the stack: it
    // ends only through Release.
    ~ControlAccessible() = default;

    using SystemText = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    HRESULT Text(const std::function<std::string()>& fact, VARIANT child, BSTR* text,
                 SystemText system) {
        // The facts read the control, which may be gone with its window; a client may still
        // hold this object.
        if (!IsWindow(window_)) return RPC_E_DISCONNECTED;
        // An unset fact falls back to the system's text, but a fact that returns an empty string
        // counts as an answer and replaces it. The fact is called anew for each question, so the
        // client hears the control's present state.
        if (!IsSelf(child) || !fact) return (system_->*system)(child, text);
        *text = ToBstr(fact());
        return S_OK;
    }

    HWND window_;
    AccessibleFacts facts_;
    IAccessible* system_;
    // Starts at one for the creator, which drops that reference once the object has been packed
    // for the client.
    ULONG references_ = 1;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, const AccessibleFacts& facts, WPARAM w, LPARAM l,
                        bool& handled) {
    handled = false;
    const bool own = facts.Role != 0 || facts.Name || facts.Value || facts.Description;
    // The cast keeps the low 32 bits, since the id may arrive in a 64-bit LPARAM without its sign:
    // 0xFFFFFFFC becomes -4, which is OBJID_CLIENT. Requests for other parts of the window, or for
    // a view without facts, are left unhandled.
    if (static_cast<LONG>(l) != OBJID_CLIENT || !own) return 0;
    IAccessible* system = nullptr;
    // On failure `handled` is still false, so the caller passes the message on to the window's
    // class.
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&system)))) {
        return 0;
    }
    auto* answer = new ControlAccessible(window, facts, system);
    // LresultFromObject takes the references it needs for the client, so the creator's is released
    // right after. If nothing else holds the object, that Release destroys it, and `answer` must
    // not be used afterwards.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), w, answer);
    answer->Release();
    handled = true;
    return result;
}

/*
 * Answers a screen reader's request for the picture by wrapping the system's accessible object in
 * one that replaces two of its answers. A request for the client object loads the library entries,
 * creates the system object, wraps it and turns the wrapper into the message's result. If an entry
 * or the system object cannot be had, the answer is 0 and the picture's window procedure hands the
 * message on to the control's original procedure. The wrapper is reference counted and holds the
 * system object until its own last reference goes.
 */
#include "ui/win32/window/PictureAccessible.h"

#include <oleacc.h>

namespace ldfo::win32 {

namespace {

// The accessibility library, loaded when a screen reader first asks for the picture rather than
// at every start: most starts meet no screen reader, and loading it costs the start-up a tenth.
// Loaded from the system folder alone, never from beside the program or the current folder.
struct Accessibility {
  // decltype takes only the type of each function from the headers, so these fields create no
  // link-time dependency on the libraries. Null means the entry was not found.
  decltype(&CreateStdAccessibleObject) createStandard = nullptr;
  decltype(&LresultFromObject) answer = nullptr;
  decltype(&SysAllocStringLen) allocateString = nullptr;
};

// Gives a null pointer when either the library or the named export is missing. The module handle
// is never freed, so a pointer obtained here stays valid for the rest of the process.
template <typename Function>
Function Entry(const wchar_t* library, const char* name) {
  const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
             : nullptr;
}

const Accessibility* LoadAccessibility() {
  // The lambda runs on the first call only, and its outcome is kept either way: after a failed
  // load, later calls return null without trying again.
  static const Accessibility loaded = [] {
    Accessibility entries;
    entries.createStandard =
        Entry<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    entries.answer = Entry<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    entries.allocateString =
        Entry<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return entries;
  }();
  // All or nothing: with one entry missing the caller gets null, so it can call the three pointers
  // without testing each.
  const bool complete = loaded.createStandard && loaded.answer && loaded.allocateString;
  return complete ? &loaded : nullptr;
}

// True for the picture itself, false for a child element's number or a VARIANT of another type;
// those questions go to the system's object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Passes every question to the system's object but the role and the description of the picture
// itself.
class PictureAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the system object, hence no AddRef here; the destructor
  // gives it back.
  PictureAccessible(IAccessible* standard, std::wstring description,
                    decltype(&SysAllocStringLen) allocateString)
      : standard_(standard),
        description_(std::move(description)),
        allocateString_(allocateString) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    // These three must be answered here: passed on, they would hand the client the system's
    // object, and with it the system's role and description.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the client gives back through
      // Release.
      AddRef();
      return S_OK;
    }
    // The window behind the object (IOleWindow) and the rest are the system object's to give.
    return standard_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member no longer exists after the delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
  }

  // IAccessible: the two answers of its own.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // The child is tested before the pointer, so for other children even a null pointer is left to
    // the system object to judge.
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    // An accessible role travels as a VT_I4 number, so the type tag has to be set together with
    // the value.
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_GRAPHIC;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, description);
    // The result is written through this pointer, so null is refused before anything is allocated.
    if (description == nullptr) return E_INVALIDARG;
    *description = allocateString_(description_.data(), static_cast<UINT>(description_.size()));
    // The new string belongs to the client, which frees it. A null from the allocator is reported
    // as out of memory, so S_OK comes only with a string.
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // IAccessible: the system's answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    // From here on arguments and result codes pass through unchanged, so the checks on pointers
    // and child numbers are the system object's own.
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can be destroyed only through Release; a local variable of this
  // type would not compile.
  ~PictureAccessible() { standard_->Release(); }

  // Owned: one reference, held for the wrapper's whole life. The calls above use it without a null
  // test, so the constructor must be given a valid object.
  IAccessible* standard_;
  // A copy, because a client may keep the object long after the call that made it has returned.
  std::wstring description_;
  decltype(&SysAllocStringLen) allocateString_;
  // Starts at 1 for the creator, which must call Release once it has passed the object on.
  LONG references_ = 1;
};

}  // namespace

LRESULT AnswerPictureObject(HWND picture, WPARAM flags, LPARAM objectId,
                            const std::wstring& description) {
  // The cast keeps the low 32 bits, so the number matches whether or not it was sign-extended to
  // 64 bits: 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC both become -4. Testing it first also means that
  // requests for other objects never load the library.
  if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
  const Accessibility* library = LoadAccessibility();
  if (library == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(library->createStandard(picture, OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&standard))) ||
      standard == nullptr)
    return 0;
  auto* object = new PictureAccessible(standard, description, library->allocateString);
  // The library takes what references it needs for the client while it makes the result, so the
  // wrapper must still be alive during this call.
  const LRESULT answer = library->answer(__uuidof(IAccessible), flags, object);
  // Drops the creator's reference, and only after the call above. If nothing else holds the
  // wrapper, this deletes it and releases the system object too.
  object->Release();
  return answer;
}

}  // namespace ldfo::win32

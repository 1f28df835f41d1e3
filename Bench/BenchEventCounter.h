// Counts the events of one type that a window receives, and lets each go on
// as ever: the window benchmarks count paints and idle runs with it.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

template <class Event>
class BenchEventCounter {
public:
    // Counts nothing for a null window.
    BenchEventCounter(wxWindow* window, const wxEventTypeTag<Event>& type)
        : mWindow(window), mType(type)
    {
        if (mWindow != nullptr)
            mWindow->Bind(mType, &BenchEventCounter::OnEvent, this);
    }
    ~BenchEventCounter()
    {
        if (mWindow != nullptr)
            mWindow->Unbind(mType, &BenchEventCounter::OnEvent, this);
    }
    BenchEventCounter(const BenchEventCounter&) = delete;
    BenchEventCounter& operator=(const BenchEventCounter&) = delete;

    int Count() const { return mCount; }

private:
    void OnEvent(Event& event)
    {
        ++mCount;
        event.Skip();
    }

    wxWindow* mWindow;
    wxEventTypeTag<Event> mType;
    int mCount = 0;
};

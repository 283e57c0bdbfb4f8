/*
 * Lends tests references and pointers into the form's private EditorState, reached as a friend of
 * TForm1, so what they hold follows later changes and must not outlive the form.
 */
#include "app/main_window/main_window_probe.h"

#include "app/main_window/editor_state.h"

const std::vector<std::string>& MainWindowProbe::entries() const
{
    return form_.d->map.shapes().entries();
}

const std::vector<std::string>& MainWindowProbe::lines() const
{
    return form_.d->map.shapes().lines();
}

bool MainWindowProbe::unsavedChanges() const
{
    return form_.d->map.mapModified();
}

const std::optional<QImage>& MainWindowProbe::imageCopy() const
{
    return form_.d->imageCopy;
}

const std::string& MainWindowProbe::imageFileName() const
{
    return form_.d->imageFileName;
}

const std::string& MainWindowProbe::imageName() const
{
    return form_.d->imageName;
}

const std::string& MainWindowProbe::bannerFile() const
{
    return form_.d->bannerFile;
}

const std::string& MainWindowProbe::bannerDest() const
{
    return form_.d->bannerDest;
}

const std::vector<std::string>* MainWindowProbe::bannerList() const
{
    // Ownership stays with the editor state; the caller gets null when no list is held.
    return form_.d->bannerList.get();
}

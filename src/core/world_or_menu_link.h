// WorldOrMenuLink: how a component present in both scenes picks its collaborator.
#pragma once

#include "platform/engine/ref.h"

namespace hm {

// The world registry wins while it is filled; it is emptied when the world scene goes, so in
// the main menu the read falls through to the menu registry.
template <class T>
Ref<T> WorldOrMenuLink(const Ref<T>& worldLink, const Ref<T>& menuLink) {
    return worldLink ? worldLink : menuLink;
}

} // namespace hm

// Watches a tray host (trayer) on the X display and prints the moment a program's
// icon shows its picture there: the icon window docked in the panel AND its
// pixels on the screen, not merely mapped.
//
//   TrayIconPainted ICON_NAME [TIMEOUT_S]
//
// Polls every millisecond or so: the window tree for a window named ICON_NAME
// inside trayer's panel, then the screen under it (read from the root window, so
// what a user sees). The icon counts as painted once at least a fortieth of its
// pixels stand clearly apart from the most common colour there (the panel's
// background, which an unpainted window shows). Prints the wall-clock moments in
// nanoseconds since the epoch (as `date +%s%N`) of the painted icon and, after
// it, of the docked window first seen; exits 1 at the time-out.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace {

struct Rect {
    int x, y, w, h;
};

std::string property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t atom)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    if (!r)
        return {};
    std::string value(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return value;
}

xcb_atom_t netWmName = XCB_ATOM_NONE;

// The window's title: the desktop's UTF-8 one (Qt sets only that on a tray icon), else the old one.
std::string title(xcb_connection_t *c, xcb_window_t w)
{
    std::string name = property(c, w, netWmName);
    return name.empty() ? property(c, w, XCB_ATOM_WM_NAME) : name;
}

// The icon window named `name` somewhere below a window of class "trayer".
std::optional<xcb_window_t> findIcon(xcb_connection_t *c, xcb_window_t w, const std::string &name, bool inPanel,
                                     int depth)
{
    if (depth > 8)
        return std::nullopt;
    if (!inPanel && property(c, w, XCB_ATOM_WM_CLASS).find("trayer") != std::string::npos)
        inPanel = true;
    else if (inPanel && title(c, w) == name)
        return w;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = findIcon(c, children[i], name, inPanel, depth + 1);
    free(tree);
    return found;
}

std::optional<Rect> onScreen(xcb_connection_t *c, xcb_window_t root, xcb_window_t w)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_get_window_attributes_reply_t *a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    std::optional<Rect> rect;
    if (g && a && t && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width > 0 && g->height > 0)
        rect = Rect{t->dst_x, t->dst_y, g->width, g->height};
    free(g);
    free(a);
    free(t);
    return rect;
}

bool painted(xcb_connection_t *c, xcb_window_t root, const Rect &r)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, r.x, r.y, r.w, r.h, ~0u), nullptr);
    if (!image)
        return false;
    const int count = xcb_get_image_data_length(image) / 4;
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image));
    std::map<uint32_t, int> colours;
    for (int i = 0; i < count; ++i)
        ++colours[pixels[i] & 0xffffff];
    uint32_t common = 0;
    int most = 0;
    for (const auto &[colour, n] : colours)
        if (n > most)
            most = n, common = colour;
    auto apart = [common](uint32_t p) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d = std::max(d, std::abs(int((p >> shift) & 0xff) - int((common >> shift) & 0xff)));
        return d > 64;
    };
    int inked = 0;
    for (int i = 0; i < count; ++i)
        inked += apart(pixels[i] & 0xffffff);
    free(image);
    return count > 0 && inked >= 8 && inked * 40 >= count;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: TrayIconPainted ICON_NAME [TIMEOUT_S]\n");
        return 2;
    }
    const std::string name = argv[1];
    const double timeout = argc > 2 ? std::atof(argv[2]) : 30;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "TrayIconPainted: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr)) {
        netWmName = atom->atom;
        free(atom);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    const auto wallNs = [] {
        return (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    long long docked = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (const auto icon = findIcon(c, root, name, false, 0)) {
            const auto rect = onScreen(c, root, *icon);
            if (rect && !docked)
                docked = wallNs();
            if (rect && painted(c, root, *rect)) {
                std::printf("%lld %lld\n", wallNs(), docked);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 1;
}

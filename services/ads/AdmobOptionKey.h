#pragma once

// Option keys of banner requests; their values are "true" and "false".
struct AdmobOptionKey {
    static constexpr const char* IS_COLLAPSIBLE_BANNER = "is_collapsible_banner";
    static constexpr const char* IS_COLLAPSIABLE_BANNER_AUTO_HIDE = "is_collapsible_banner_auto_hide";
};

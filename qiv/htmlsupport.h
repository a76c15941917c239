// qiv/htmlsupport.h: every public header of the unit htmlsupport.
#pragma once

#include "qiv/htmlsupport/html_entities.h"
#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/htmlsupport/html_producer.h"
#include "qiv/htmlsupport/html_text.h"
#include "qiv/htmlsupport/unit_lifecycle.h"
#include "qiv/htmlsupport/url_helpers.h"

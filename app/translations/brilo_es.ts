<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Recursos</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Descubre un nuevo nivel de aprendizaje eficiente</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>El inicio de sesión estará disponible aquí</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>No se puede abrir la colección</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>No se pudo abrir el archivo de la colección. Compruebe el espacio en disco y los permisos y reinicie el programa.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Crear tarjetas</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Nueva versión disponible</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alinear</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>Ajustes de estudio</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Pizarra en pantalla dividida</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Mostrar controles al leer en voz alta</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Intercambiar anverso y reverso</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Reproducir audio de la tarjeta</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Doble clic para voltear</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Estudio a pantalla completa</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Animación al voltear</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Mostrar huecos en el reverso</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Compartir tarjeta</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Eliminar tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Eliminar esta tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Se eliminarán esta tarjeta y su nota</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>¿Suspender esta tarjeta?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Una tarjeta suspendida deja de programarse</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>¿Reanudar esta tarjeta?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>La tarjeta se volverá a programar</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <comment>backup</comment>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Restablecer como nueva</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>Se borrará el progreso de la tarjeta</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Ajustes de lectura</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Añadir nota</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Escribe tu nota</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>La colección estaba dañada: el archivo se movió a las copias de seguridad y se creó una colección nueva</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Olvidé</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Bien</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> min</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> h</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> d</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Nada que deshacer</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>No se pudo guardar la respuesta. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>No se pudo deshacer. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Mazos</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Nuevas</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Aprender</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Repaso</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>El estudio de hoy está hecho</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Error de datos</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Ver respuesta</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Espacio gira la tarjeta, P lee en voz alta, E edita la tarjeta</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>La operación falló, inténtalo de nuevo</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，无法保存修改</source>
        <translation>El archivo de la colección es de solo lectura; no se pueden guardar cambios</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，只能查看，修改不会被保存</source>
        <translation>El archivo de la colección es de solo lectura: puede verlo, pero los cambios no se guardarán</translation>
    </message>
    <message>
        <source>记忆库文件是空的，已新建记忆库。原文件保存在：%1</source>
        <translation>El archivo de la colección estaba vacío, así que se creó una colección nueva. El archivo original se conserva en: %1</translation>
    </message>
    <message>
        <source>记忆库数据异常，已新建记忆库。原文件已移入备份：%1</source>
        <translation>Los datos de la colección estaban dañados, así que se creó una colección nueva. El archivo original se movió a las copias de seguridad: %1</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>记忆库文件已损坏，无法读取。</source>
        <translation>El archivo de la colección está dañado y no se puede leer.</translation>
    </message>
    <message>
        <source>记忆库文件不是有效的记忆库数据。</source>
        <translation>El archivo de la colección no contiene datos de colección válidos.</translation>
    </message>
    <message>
        <source>记忆库文件正被其他程序使用，请关闭其他程序后重新启动。</source>
        <translation>Otro programa está usando el archivo de la colección. Cierre el otro programa y vuelva a iniciar.</translation>
    </message>
    <message>
        <source>没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。</source>
        <translation>No hay permiso para leer o escribir el archivo de la colección. Revise los permisos del archivo y de su carpeta y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>磁盘空间不足，请释放磁盘空间后重新启动程序。</source>
        <translation>El disco está lleno. Libere espacio y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>备份文件夹中没有备份。</source>
        <translation>No hay ninguna copia en la carpeta de copias de seguridad.</translation>
    </message>
    <message>
        <source>最近的备份：%1（%2）</source>
        <translation>Copia más reciente: %1 (%2)</translation>
    </message>
    <message>
        <source>恢复此备份</source>
        <translation>Restaurar esta copia</translation>
    </message>
    <message>
        <source>将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。</source>
        <translation>El archivo de la colección que no se puede abrir se sustituirá por esta copia; el original se conserva con otro nombre en la misma carpeta.</translation>
    </message>
    <message>
        <source>确定恢复备份吗？</source>
        <translation>¿Restaurar la copia de seguridad?</translation>
    </message>
    <message>
        <source>恢复备份失败：%1</source>
        <translation>No se pudo restaurar la copia: %1</translation>
    </message>
    <message>
        <source>已从备份恢复记忆库：%1。无法打开的原文件保留为：%2</source>
        <translation>La colección se restauró desde la copia %1. El archivo que no se pudo abrir se conserva como: %2</translation>
    </message>
    <message>
        <source>记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1</source>
        <translation>Los registros de los mazos están dañados; solo se muestran los mazos legibles. Hay copias anteriores en la carpeta backup de la carpeta de datos: %1</translation>
    </message>
    <message>
        <source>卡片无法显示</source>
        <translation>Esta tarjeta no se puede mostrar</translation>
    </message>
    <message>
        <source>内容过长，暂不支持</source>
        <translation>El texto es demasiado largo para leerlo en voz alta</translation>
    </message>
    <message>
        <source>解压中</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>文件不存在~</source>
        <translation>El archivo no existe~</translation>
    </message>
    <message>
        <source>请导入apkg文件~</source>
        <translation>Importa un archivo apkg~</translation>
    </message>
    <message>
        <source>文件内容出错~</source>
        <translation>El contenido del archivo no es válido~</translation>
    </message>
    <message>
        <source>文件解压失败~</source>
        <translation>No se pudo descomprimir el archivo~</translation>
    </message>
    <message>
        <source>记忆库合并失败~</source>
        <translation>No se pudieron combinar los mazos~</translation>
    </message>
    <message>
        <source>笔记导入失败~</source>
        <translation>No se pudieron importar las notas~</translation>
    </message>
    <message>
        <source>卡片导入失败~</source>
        <translation>No se pudieron importar las tarjetas~</translation>
    </message>
    <message>
        <source>有媒体导入出错~</source>
        <translation>No se pudieron importar algunos archivos multimedia~</translation>
    </message>
    <message>
        <source>上传数据中</source>
        <translation>Subiendo datos</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Subiendo </translation>
    </message>
    <message>
        <source>下载数据中</source>
        <translation>Descargando datos</translation>
    </message>
    <message>
        <source>提交数据中～</source>
        <translation>Confirmando datos~</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Introduce tu número de teléfono</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Introduce tu correo electrónico</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Introduce el código de verificación</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Obtener código</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Otras formas de iniciar sesión</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>He leído y acepto </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <source>和</source>
        <translation> y </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Acepta el acuerdo de usuario y la política de privacidad</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Introduce un número de teléfono válido~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Introduce un número de teléfono válido</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Obteniendo el código QR de inicio de sesión</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Error al iniciar sesión, inténtalo de nuevo</translation>
    </message>
    <message>
        <source>一直点一般，成为复习卡要经过的步伐</source>
        <translation>Pasos hasta convertirse en tarjeta de repaso pulsando siempre «Bien»</translation>
    </message>
    <message>
        <source>一直点一般，自动成为复习卡后下次出现的时间</source>
        <translation>Días hasta que vuelva a aparecer tras pasar a repaso con «Bien»</translation>
    </message>
    <message>
        <source>上级记忆库</source>
        <translation>Mazo superior</translation>
    </message>
    <message>
        <source>不能移动到自身或它的子记忆库下</source>
        <translation>No se puede mover un mazo dentro de sí mismo o de sus submazos</translation>
    </message>
    <message>
        <source>中期记忆模式</source>
        <translation>Modo a medio plazo</translation>
    </message>
    <message>
        <source>会按照卡片的添加顺序进行学习</source>
        <translation>Las tarjetas nuevas se estudian en el orden en que se añadieron</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>No se pudo guardar</translation>
    </message>
    <message>
        <source>先学习完复习卡再学习新卡</source>
        <translation>Termina los repasos antes de las nuevas</translation>
    </message>
    <message>
        <source>先学习完新卡再学习复习卡</source>
        <translation>Termina las nuevas antes de los repasos</translation>
    </message>
    <message>
        <source>创建子记忆库</source>
        <translation>Crear submazo</translation>
    </message>
    <message>
        <source>初始难度（%）</source>
        <translation>Facilidad inicial (%)</translation>
    </message>
    <message>
        <source>删除记忆库</source>
        <translation>Eliminar mazo</translation>
    </message>
    <message>
        <source>删除记忆库将会导致该记忆库下所有卡片被删除</source>
        <translation>Al eliminar el mazo se eliminan todas sus tarjetas</translation>
    </message>
    <message>
        <source>回答简单下次复习时间间隔增加比例</source>
        <translation>Aumento extra del intervalo al responder «Fácil»</translation>
    </message>
    <message>
        <source>因选择困难暂停卡片的阀值</source>
        <translation>Fallos tras los que se suspende una tarjeta</translation>
    </message>
    <message>
        <source>困难暂停</source>
        <translation>Suspender tarjetas difíciles</translation>
    </message>
    <message>
        <source>在默认算法基础上再加大或缩小复习出现时间</source>
        <translation>Alarga o acorta cada intervalo de repaso</translation>
    </message>
    <message>
        <source>复习卡</source>
        <translation>Repasos</translation>
    </message>
    <message>
        <source>复习卡优先学习</source>
        <translation>Repasos primero</translation>
    </message>
    <message>
        <source>复习卡最大的出现间隔时间</source>
        <translation>El intervalo más largo entre repasos</translation>
    </message>
    <message>
        <source>复习卡点击忘记后当天再出现时间</source>
        <translation>Cuándo vuelve a aparecer hoy una tarjeta olvidada</translation>
    </message>
    <message>
        <source>复习卡点忘记后将原来复习时间按比例减小</source>
        <translation>Parte del intervalo anterior que conserva una tarjeta olvidada</translation>
    </message>
    <message>
        <source>复习卡点忘记后最短复习时间</source>
        <translation>El intervalo más corto tras olvidar</translation>
    </message>
    <message>
        <source>多次学习困难的卡片自动暂停学习</source>
        <translation>Suspender las tarjetas que olvidas a menudo</translation>
    </message>
    <message>
        <source>学习的时候会随机抽取新卡学习</source>
        <translation>Las tarjetas nuevas se eligen al azar</translation>
    </message>
    <message>
        <source>学习的时候新卡和复习卡混合学习</source>
        <translation>Nuevas y repasos mezclados</translation>
    </message>
    <message>
        <source>学习计划</source>
        <translation>Plan de estudio</translation>
    </message>
    <message>
        <source>学习队列顺序</source>
        <translation>Orden de la cola</translation>
    </message>
    <message>
        <source>忘记步伐（分钟）</source>
        <translation>Paso de reaprendizaje (minutos)</translation>
    </message>
    <message>
        <source>恢复学习该记忆库</source>
        <translation>Reanudar este mazo</translation>
    </message>
    <message>
        <source>恢复成功</source>
        <translation>Reanudado</translation>
    </message>
    <message>
        <source>找不到该记忆库</source>
        <translation>El mazo ya no existe</translation>
    </message>
    <message>
        <source>找不到该记忆库的设置</source>
        <translation>No se encuentran las opciones de este mazo</translation>
    </message>
    <message>
        <source>按添加顺序学习新卡</source>
        <translation>Nuevas en orden de adición</translation>
    </message>
    <message>
        <source>按随机顺序学习新卡</source>
        <translation>Nuevas en orden aleatorio</translation>
    </message>
    <message>
        <source>新卡</source>
        <translation>Tarjetas nuevas</translation>
    </message>
    <message>
        <source>新卡优先学习</source>
        <translation>Nuevas primero</translation>
    </message>
    <message>
        <source>新卡复习卡混合出现</source>
        <translation>Nuevas y repasos mezclados</translation>
    </message>
    <message>
        <source>新卡毕业后，复习时间的增加系数</source>
        <translation>Cuánto crecen los intervalos tras graduarse</translation>
    </message>
    <message>
        <source>新卡点简单后，自动成为复习卡的下次出现时间</source>
        <translation>Cuándo vuelve una tarjeta nueva respondida «Fácil»</translation>
    </message>
    <message>
        <source>新卡牌学习顺序</source>
        <translation>Orden de tarjetas nuevas</translation>
    </message>
    <message>
        <source>新间隔（%）</source>
        <translation>Nuevo intervalo (%)</translation>
    </message>
    <message>
        <source>时间间隔因子（%）</source>
        <translation>Factor de intervalo (%)</translation>
    </message>
    <message>
        <source>暂停卡片的阀值</source>
        <translation>Fallos antes de suspender</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排学习本记忆库所有卡片</source>
        <translation>Mientras esté en pausa no se programará ninguna tarjeta</translation>
    </message>
    <message>
        <source>暂停学习该记忆库</source>
        <translation>Pausar este mazo</translation>
    </message>
    <message>
        <source>暂停成功</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>暂停阀值</source>
        <translation>Umbral de suspensión</translation>
    </message>
    <message>
        <source>最大复习间隔（天）</source>
        <translation>Intervalo máximo (días)</translation>
    </message>
    <message>
        <source>最小间隔时间</source>
        <translation>Intervalo mínimo</translation>
    </message>
    <message>
        <source>最小间隔（天）</source>
        <translation>Intervalo mínimo (días)</translation>
    </message>
    <message>
        <source>每日上限不能小于0</source>
        <translation>El límite diario no puede ser menor que 0</translation>
    </message>
    <message>
        <source>每日复习上限（张）</source>
        <translation>Repasos por día</translation>
    </message>
    <message>
        <source>每日复习卡上限</source>
        <translation>Repasos por día</translation>
    </message>
    <message>
        <source>每日新卡上限</source>
        <translation>Nuevas por día</translation>
    </message>
    <message>
        <source>每日新卡上限（张）</source>
        <translation>Nuevas por día</translation>
    </message>
    <message>
        <source>毕业间隔（天）</source>
        <translation>Intervalo de graduación (días)</translation>
    </message>
    <message>
        <source>添加顺序</source>
        <translation>Orden de adición</translation>
    </message>
    <message>
        <source>目标记忆库下已有同名记忆库</source>
        <translation>El mazo de destino ya tiene un mazo con ese nombre</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>确认重置</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>移动记忆库</source>
        <translation>Mover mazo</translation>
    </message>
    <message>
        <source>突击记忆模式</source>
        <translation>Modo intensivo</translation>
    </message>
    <message>
        <source>简单奖励（%）</source>
        <translation>Bonificación fácil (%)</translation>
    </message>
    <message>
        <source>简单间隔（天）</source>
        <translation>Intervalo fácil (días)</translation>
    </message>
    <message>
        <source>记忆库设置</source>
        <translation>Opciones del mazo</translation>
    </message>
    <message>
        <source>设置初始难度</source>
        <translation>Fijar facilidad inicial</translation>
    </message>
    <message>
        <source>设置忘记步伐</source>
        <translation>Fijar paso de reaprendizaje</translation>
    </message>
    <message>
        <source>设置新间隔（%）</source>
        <translation>Fijar nuevo intervalo (%)</translation>
    </message>
    <message>
        <source>设置时间间隔因子(%)</source>
        <translation>Fijar factor de intervalo (%)</translation>
    </message>
    <message>
        <source>设置暂停阀值</source>
        <translation>Fijar umbral</translation>
    </message>
    <message>
        <source>设置最大复习间隔</source>
        <translation>Fijar intervalo máximo</translation>
    </message>
    <message>
        <source>设置最小间隔</source>
        <translation>Fijar intervalo mínimo</translation>
    </message>
    <message>
        <source>设置毕业间隔</source>
        <translation>Fijar intervalo de graduación</translation>
    </message>
    <message>
        <source>设置简单奖励</source>
        <translation>Fijar bonificación fácil</translation>
    </message>
    <message>
        <source>设置简单间隔</source>
        <translation>Fijar intervalo fácil</translation>
    </message>
    <message>
        <source>设置间隔步伐</source>
        <translation>Fijar pasos de aprendizaje</translation>
    </message>
    <message>
        <source>请至少输入一个步伐</source>
        <translation>Introduce al menos un paso</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Introduce un nombre</translation>
    </message>
    <message>
        <source>请输入大于0的数值</source>
        <translation>Introduce un número mayor que 0</translation>
    </message>
    <message>
        <source>请输入数字</source>
        <translation>Introduce un número</translation>
    </message>
    <message>
        <source>请输入简单奖励</source>
        <translation>Introduce la bonificación</translation>
    </message>
    <message>
        <source>近几天有考试</source>
        <translation>Examen en los próximos días</translation>
    </message>
    <message>
        <source>3-6个月后有考试</source>
        <translation>Examen en 3 a 6 meses</translation>
    </message>
    <message>
        <source>选择记忆库</source>
        <translation>Elegir mazo</translation>
    </message>
    <message>
        <source>重命名记忆库</source>
        <translation>Renombrar mazo</translation>
    </message>
    <message>
        <source>重置学习进度</source>
        <translation>Restablecer progreso</translation>
    </message>
    <message>
        <source>重置学习进度会导致记忆库所有卡片之前的学习记录被清除</source>
        <translation>Restablecer borra el progreso de todas las tarjetas del mazo</translation>
    </message>
    <message>
        <source>长期使用Anki算法背书</source>
        <translation>Estudio a largo plazo con repetición espaciada</translation>
    </message>
    <message>
        <source>长期记忆模式</source>
        <translation>Modo a largo plazo</translation>
    </message>
    <message>
        <source>间隔步伐（分钟）</source>
        <translation>Pasos de aprendizaje (minutos)</translation>
    </message>
    <message>
        <source>随机顺序</source>
        <translation>Orden aleatorio</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Opciones avanzadas</translation>
    </message>
    <message>
        <source>内容精学</source>
        <translation>Texto de la tarjeta</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>复制成功</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>答对了！</source>
        <translation>¡Correcto!</translation>
    </message>
    <message>
        <source>答错了</source>
        <translation>Incorrecto</translation>
    </message>
    <message>
        <source>答对</source>
        <translation>Correctas</translation>
    </message>
    <message>
        <source>忘记了</source>
        <translation>Olvidada</translation>
    </message>
    <message>
        <source>学会了</source>
        <translation>Aprendida</translation>
    </message>
    <message>
        <source>当前无可练习卡片</source>
        <translation>No hay tarjetas para practicar</translation>
    </message>
    <message>
        <source>开始录音</source>
        <translation>Empezar a grabar</translation>
    </message>
    <message>
        <source>确定清除已经录制的音频文件吗？</source>
        <translation>¿Borrar el archivo de audio grabado?</translation>
    </message>
    <message>
        <source>删除已经录制的音频文件之后不能再恢复。</source>
        <translation>Una grabación borrada no se puede recuperar.</translation>
    </message>
    <message>
        <source>未检测到麦克风，无法录音</source>
        <translation>No se encontró ningún micrófono; no se puede grabar</translation>
    </message>
    <message>
        <source>加载中</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>自动朗读</source>
        <translation>Lectura automática</translation>
    </message>
    <message>
        <source>朗读背面时正面内容也朗读</source>
        <translation>Leer también el anverso al leer el reverso</translation>
    </message>
    <message>
        <source>朗读完自动切换背面</source>
        <translation>Pasar al reverso tras la lectura</translation>
    </message>
    <message>
        <source>洗脑循环</source>
        <translation>Repetir lectura</translation>
    </message>
    <message>
        <source>洗脑循环播放次数</source>
        <translation>Número de repeticiones</translation>
    </message>
    <message>
        <source>正面朗读</source>
        <translation>Voz del anverso</translation>
    </message>
    <message>
        <source>背面朗读</source>
        <translation>Voz del reverso</translation>
    </message>
    <message>
        <source>朗读速度</source>
        <translation>Velocidad de lectura</translation>
    </message>
    <message>
        <source>设置循环次数</source>
        <translation>Establecer repeticiones</translation>
    </message>
    <message>
        <source>选择朗读人物</source>
        <translation>Elegir voz</translation>
    </message>
    <message>
        <source>停学</source>
        <translation>Suspendida</translation>
    </message>
    <message>
        <source>学习中</source>
        <translation>Aprendiendo</translation>
    </message>
    <message>
        <source>疑难卡</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>已掌握</source>
        <translation>Dominada</translation>
    </message>
    <message>
        <source>复习</source>
        <translation>Repasos</translation>
    </message>
    <message>
        <source>忘记</source>
        <translation>Otra vez</translation>
    </message>
    <message>
        <source>已停学</source>
        <translation>Suspendida</translation>
    </message>
    <message>
        <source>已逾期</source>
        <translation>Vencida</translation>
    </message>
    <message>
        <source>小时后</source>
        <translation> h después</translation>
    </message>
    <message>
        <source>已逾期 </source>
        <translation>Vencida </translation>
    </message>
    <message>
        <source>天</source>
        <translation> d</translation>
    </message>
    <message>
        <source>今日复习</source>
        <translation>Repasar hoy</translation>
    </message>
    <message>
        <source>天后复习</source>
        <translation> d para repasar</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>Bien</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>忘记次数</source>
        <translation>Olvidos</translation>
    </message>
    <message>
        <source>掌握程度</source>
        <translation>Dominio</translation>
    </message>
    <message>
        <source>学习时间</source>
        <translation>Estudiado</translation>
    </message>
    <message>
        <source>回答选择</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>近一个月</source>
        <translation>Último mes</translation>
    </message>
    <message>
        <source>近半年</source>
        <translation>Últimos 6 meses</translation>
    </message>
    <message>
        <source>近一年</source>
        <translation>Último año</translation>
    </message>
    <message>
        <source>小于等于3次</source>
        <translation>3 o menos</translation>
    </message>
    <message>
        <source>大于3次</source>
        <translation>Más de 3</translation>
    </message>
    <message>
        <source>未学习</source>
        <translation>Sin estudiar</translation>
    </message>
    <message>
        <source>未收藏</source>
        <translation>No favorita</translation>
    </message>
    <message>
        <source>已收藏</source>
        <translation>Favorita</translation>
    </message>
    <message>
        <source>近一周</source>
        <translation>Última semana</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>请选择筛选条件</source>
        <translation>Elige un filtro</translation>
    </message>
    <message>
        <source>批量删除</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>批量暂停</source>
        <translation>Suspender selección</translation>
    </message>
    <message>
        <source>取消暂停</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>设为新卡</source>
        <translation>Marcar como nueva</translation>
    </message>
    <message>
        <source>更换模板</source>
        <translation>Cambiar plantilla</translation>
    </message>
    <message>
        <source>批量复制</source>
        <translation>Copiar selección</translation>
    </message>
    <message>
        <source>删除选中的所有卡片?</source>
        <translation>¿Eliminar todas las tarjetas seleccionadas?</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <translation>Las tarjetas seleccionadas se eliminarán para siempre</translation>
    </message>
    <message>
        <source>暂停选中的所有卡片?</source>
        <translation>¿Suspender todas las tarjetas seleccionadas?</translation>
    </message>
    <message>
        <source>暂停后，选中的卡片不会再被安排学习</source>
        <translation>Las tarjetas suspendidas ya no se programan</translation>
    </message>
    <message>
        <source>将选中的卡片都替换模版?</source>
        <translation>¿Cambiar la plantilla de las tarjetas seleccionadas?</translation>
    </message>
    <message>
        <source>替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来</source>
        <translation>Las tarjetas se mostrarán con la plantilla elegida; algunos campos pueden no verse</translation>
    </message>
    <message>
        <source>批量复制卡片?</source>
        <translation>¿Copiar las tarjetas seleccionadas?</translation>
    </message>
    <message>
        <source>批量复制卡片，会新建相同内容的新卡片</source>
        <translation>Se crearán tarjetas nuevas con el mismo contenido</translation>
    </message>
    <message>
        <source>按创建时间排序</source>
        <translation>Por creación</translation>
    </message>
    <message>
        <source>字段编号排序</source>
        <translation>Por campo</translation>
    </message>
    <message>
        <source>按卡片修改时间排序</source>
        <translation>Por cambio de tarjeta</translation>
    </message>
    <message>
        <source>按笔记修改时间排序</source>
        <translation>Por cambio de nota</translation>
    </message>
    <message>
        <source>按到期时间排序</source>
        <translation>Por vencimiento</translation>
    </message>
    <message>
        <source>按学习次数排序</source>
        <translation>Por repasos</translation>
    </message>
    <message>
        <source>按复习间隔排序</source>
        <translation>Por intervalo</translation>
    </message>
    <message>
        <source>卡片信息</source>
        <translation>Info de tarjeta</translation>
    </message>
    <message>
        <source>批量操作</source>
        <translation>Acciones en lote</translation>
    </message>
    <message>
        <source>记忆库不存在</source>
        <translation>El mazo ya no existe</translation>
    </message>
    <message>
        <source>保存成功～</source>
        <translation>Guardado~</translation>
    </message>
    <message>
        <source>更换保存位置</source>
        <translation>Cambiar ubicación</translation>
    </message>
    <message>
        <source>选择模板</source>
        <translation>Elegir plantilla</translation>
    </message>
    <message>
        <source>官方模板</source>
        <translation>Plantillas oficiales</translation>
    </message>
    <message>
        <source>其他模板</source>
        <translation>Otras plantillas</translation>
    </message>
    <message>
        <source>默认模板不支持删除</source>
        <translation>Las plantillas integradas no se pueden eliminar</translation>
    </message>
    <message>
        <source>删除后引用这个模板的卡片可能显示不出来</source>
        <translation>Las tarjetas que usan esta plantilla pueden dejar de mostrarse al eliminarla</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>control + W 挖空 ，control + T 插入图片，control + S 保存</source>
        <translation>control + W hueco, control + T insertar imagen, control + S guardar</translation>
    </message>
    <message>
        <source>(左滑可以删除，删除模板需慎重)</source>
        <translation>(desliza a la izquierda para eliminar; elimina con cuidado)</translation>
    </message>
    <message>
        <source>使用这个模板的笔记：</source>
        <translation>Notas que usan esta plantilla: </translation>
    </message>
    <message>
        <source>删除失败</source>
        <translation>Error al eliminar</translation>
    </message>
    <message>
        <source>插入图片</source>
        <translation>Insertar imagen</translation>
    </message>
    <message>
        <source>保存图片失败: </source>
        <translation>Error al guardar la imagen: </translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Añadir etiqueta</translation>
    </message>
    <message>
        <source>双链</source>
        <translation>Enlaces</translation>
    </message>
    <message>
        <source>已添加相同标签</source>
        <translation>Esta etiqueta ya está añadida</translation>
    </message>
    <message>
        <source>请输入标签</source>
        <translation>Introduzca una etiqueta</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Enlaces (</translation>
    </message>
    <message>
        <source>被链接</source>
        <translation>Enlazada desde (</translation>
    </message>
    <message>
        <source>张</source>
        <translation>)</translation>
    </message>
    <message>
        <source>显示问题</source>
        <translation>Mostrar pregunta</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Tarjeta anterior</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Tarjeta siguiente</translation>
    </message>
    <message>
        <source>朗读</source>
        <translation>Leer en voz alta</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>扫描二维码</source>
        <translation>Escanea el código QR</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>图片已复制</source>
        <translation>Imagen copiada</translation>
    </message>
    <message>
        <source>保存成功</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>发布</source>
        <translation>Publicar</translation>
    </message>
    <message>
        <source>今日新卡</source>
        <translation>Nuevas hoy</translation>
    </message>
    <message>
        <source>待复习</source>
        <translation>Por repasar</translation>
    </message>
    <message>
        <source>学习进度</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Empezar a estudiar</translation>
    </message>
    <message>
        <source>编辑记忆库</source>
        <translation>Editar mazo</translation>
    </message>
    <message>
        <source>创建记忆库</source>
        <translation>Crear mazo</translation>
    </message>
    <message>
        <source>颜色标签</source>
        <translation>Etiqueta de color</translation>
    </message>
    <message>
        <source>选择/上传封面</source>
        <translation>Elegir o subir portada</translation>
    </message>
    <message>
        <source>创建</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>请选择图片文件</source>
        <translation>Elige un archivo de imagen</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>记忆库列表</source>
        <translation>Lista de mazos</translation>
    </message>
    <message>
        <source>今日待学</source>
        <translation>Para estudiar hoy</translation>
    </message>
    <message>
        <source>已学天数</source>
        <translation>Días de estudio</translation>
    </message>
    <message>
        <source>学习排行榜</source>
        <translation>Clasificación de estudio</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>请至少保留一个记忆库</source>
        <translation>Conserva al menos un mazo</translation>
    </message>
    <message>
        <source>还没有记忆库，点右上角的 + 创建一个</source>
        <translation>Aún no hay mazos: crea uno con + arriba a la derecha</translation>
    </message>
    <message>
        <source>没有带这个颜色标签的记忆库</source>
        <translation>Ningún mazo tiene esta etiqueta de color</translation>
    </message>
    <message>
        <source>此功能即将推出</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>学习记录</source>
        <translation>Registro de estudio</translation>
    </message>
    <message>
        <source>文本导入</source>
        <translation>Importar texto</translation>
    </message>
    <message>
        <source>PDF导入</source>
        <translation>Importar PDF</translation>
    </message>
    <message>
        <source>Word导入</source>
        <translation>Importar Word</translation>
    </message>
    <message>
        <source>表格导入</source>
        <translation>Importar hoja de cálculo</translation>
    </message>
    <message>
        <source>图片视频导入</source>
        <translation>Importar imágenes y vídeos</translation>
    </message>
    <message>
        <source>AI制卡</source>
        <translation>Tarjetas con IA</translation>
    </message>
    <message>
        <source>Anki卡包导入（.apkg / .colpkg）</source>
        <translation>Importar paquete de Anki (.apkg / .colpkg)</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>正在同步…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>没有可增加的卡片</source>
        <translation>Este mazo no tiene tarjetas</translation>
    </message>
    <message>
        <source>只能导入 .apkg 或 .colpkg 文件</source>
        <translation>Solo se pueden importar archivos .apkg o .colpkg</translation>
    </message>
    <message>
        <source>请选择要操作的卡片</source>
        <translation>Selecciona las tarjetas sobre las que actuar</translation>
    </message>
    <message>
        <source>模板不存在</source>
        <translation>Este tipo de nota no existe</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Estudiar</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>今日待复习</source>
        <translation>Repasos de hoy</translation>
    </message>
    <message>
        <source>今日已学分钟</source>
        <translation>Minutos hoy</translation>
    </message>
    <message>
        <source>增加学习量</source>
        <translation>Estudiar más</translation>
    </message>
    <message>
        <source>回答情况</source>
        <translation>Por respuesta</translation>
    </message>
    <message>
        <source>颜色标记</source>
        <translation>Por color</translation>
    </message>
    <message>
        <source>掌握情况</source>
        <translation>Por dominio</translation>
    </message>
    <message>
        <source>随机练习</source>
        <translation>Práctica aleatoria</translation>
    </message>
    <message>
        <source>近期难点</source>
        <translation>Difíciles recientes</translation>
    </message>
    <message>
        <source>当前分类暂没有卡片</source>
        <translation>Aún no hay tarjetas en esta categoría</translation>
    </message>
    <message>
        <source>今日卡片</source>
        <translation>Tarjetas de hoy</translation>
    </message>
    <message>
        <source>增加临时学习量</source>
        <translation>Ampliar el estudio de hoy</translation>
    </message>
    <message>
        <source>卡片</source>
        <translation>Tarjetas</translation>
    </message>
    <message>
        <source>目录结构</source>
        <translation>Árbol de mazos</translation>
    </message>
    <message>
        <source>全部卡片</source>
        <translation>Todas las tarjetas</translation>
    </message>
    <message>
        <source>难点</source>
        <translation>Difíciles</translation>
    </message>
    <message>
        <source>共 </source>
        <translation>Total </translation>
    </message>
    <message>
        <source>个目录</source>
        <translation>mazos</translation>
    </message>
    <message>
        <source>张卡片</source>
        <translation>tarjetas</translation>
    </message>
    <message>
        <source>名称编号排序</source>
        <translation>Por nombre</translation>
    </message>
    <message>
        <source>创建时间排序</source>
        <translation>Por creación</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>Ascendente</translation>
    </message>
    <message>
        <source>筛选练习</source>
        <translation>Practicar estas</translation>
    </message>
    <message>
        <source>已选</source>
        <translation>Seleccionadas </translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>反选</source>
        <translation>Quitar selección</translation>
    </message>
    <message>
        <source>确定删除此卡片？</source>
        <translation>¿Eliminar esta tarjeta?</translation>
    </message>
    <message>
        <source>删除卡片之后将无法找回</source>
        <translation>Una tarjeta eliminada no se puede recuperar</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>条笔记</source>
        <translation> notas</translation>
    </message>
    <message>
        <source>共收藏了</source>
        <translation>Favoritas: </translation>
    </message>
    <message>
        <source>添加卡片</source>
        <translation>Añadir tarjeta</translation>
    </message>
    <message>
        <source>操作成功</source>
        <translation>Operación realizada</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>搜索/添加</source>
        <translation>Buscar/Añadir</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Gestionar</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>以#号开头可以搜索标签</source>
        <translation>Empieza con # para buscar etiquetas</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>批量选中</source>
        <translation>Seleccionar tarjetas</translation>
    </message>
    <message>
        <source>媒体同步完成</source>
        <translation>Sincronización de medios completada</translation>
    </message>
    <message>
        <source>媒体同步失败</source>
        <translation>Error al sincronizar los medios</translation>
    </message>
    <message>
        <source>云空间不足～</source>
        <translation>No hay suficiente espacio en la nube</translation>
    </message>
    <message>
        <source>正在同步过程中～</source>
        <translation>Sincronización en curso</translation>
    </message>
    <message>
        <source>同步失败</source>
        <translation>Error de sincronización</translation>
    </message>
    <message>
        <source>上传本地数据</source>
        <translation>Subir datos locales</translation>
    </message>
    <message>
        <source>以本地数据为基准进行操作</source>
        <translation>Se conservan los datos de este dispositivo</translation>
    </message>
    <message>
        <source>下载云端数据</source>
        <translation>Descargar datos de la nube</translation>
    </message>
    <message>
        <source>以云端数据为基准进行操作</source>
        <translation>Se conservan los datos de la nube</translation>
    </message>
    <message>
        <source>合并两端的数据（推荐）</source>
        <translation>Combinar ambos (recomendado)</translation>
    </message>
    <message>
        <source>合并云端与本地数据</source>
        <translation>Combina los datos de la nube y de este dispositivo</translation>
    </message>
    <message>
        <source>云同步中...</source>
        <translation>Sincronizando...</translation>
    </message>
    <message>
        <source>数据库同步成功！</source>
        <translation>¡Colección sincronizada!</translation>
    </message>
    <message>
        <source>未选择同步方式</source>
        <translation>No se eligió un modo de sincronización</translation>
    </message>
    <message>
        <source>文件上传出错～</source>
        <translation>Error al subir el archivo</translation>
    </message>
    <message>
        <source>无法读取该文件</source>
        <translation>No se puede leer el archivo</translation>
    </message>
    <message>
        <source>文件内容为空</source>
        <translation>El archivo está vacío</translation>
    </message>
    <message>
        <source>无法识别文件的编码，请使用UTF-8、GBK、EUC-JP或EUC-KR编码的文本</source>
        <translation>No se reconoce la codificación del archivo; use texto en UTF-8, GBK, EUC-JP o EUC-KR</translation>
    </message>
    <message>
        <source>不是有效的Excel文件（.xlsx）</source>
        <translation>No es un archivo de Excel válido (.xlsx)</translation>
    </message>
    <message>
        <source>制卡完成，%1 条内容未能写入，已跳过</source>
        <translation>Tarjetas creadas; %1 entradas no se pudieron guardar y se omitieron</translation>
    </message>
    <message>
        <source>制卡失败，没有写入任何卡片</source>
        <translation>No se pudieron crear las tarjetas; no se guardó ninguna</translation>
    </message>
    <message>
        <source>选择一个记忆库</source>
        <translation>Elige un mazo</translation>
    </message>
    <message>
        <source>选择一个模板</source>
        <translation>Elige una plantilla</translation>
    </message>
    <message>
        <source>字段有</source>
        <translation>Campos</translation>
    </message>
    <message>
        <source>开始制卡</source>
        <translation>Crear tarjetas</translation>
    </message>
    <message>
        <source>文本制卡</source>
        <translation>Tarjetas desde texto</translation>
    </message>
    <message>
        <source>字段分隔符</source>
        <translation>Separador de campos</translation>
    </message>
    <message>
        <source>卡片之间分隔符</source>
        <translation>Separador de tarjetas</translation>
    </message>
    <message>
        <source>请按如下格式加文本内容</source>
        <translation>Añade el texto con el siguiente formato</translation>
    </message>
    <message>
        <source>导入.txt文本</source>
        <translation>Importar .txt</translation>
    </message>
    <message>
        <source>请选择一个记忆库</source>
        <translation>Elige un mazo</translation>
    </message>
    <message>
        <source>Excel制卡</source>
        <translation>Tarjetas desde Excel</translation>
    </message>
    <message>
        <source>上传Excel文件</source>
        <translation>Subir un archivo de Excel</translation>
    </message>
    <message>
        <source>请按选择的模版类型，制作Excel表格，表格的列依次作为目标模版的各字段</source>
        <translation>Crea la hoja de Excel según la plantilla elegida: sus columnas serán, en orden, los campos de la plantilla</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Importar archivo</translation>
    </message>
    <message>
        <source>文本批量制卡</source>
        <translation>Tarjetas desde texto</translation>
    </message>
    <message>
        <source>(Anki导入)</source>
        <translation>(importar Anki)</translation>
    </message>
    <message>
        <source>(点点制卡)</source>
        <translation>(tocar para crear)</translation>
    </message>
    <message>
        <source>图片/视频批量制卡</source>
        <translation>Tarjetas desde imágenes/vídeos</translation>
    </message>
    <message>
        <source>全自动制卡</source>
        <translation>Tarjetas automáticas (IA)</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>No se puede conectar con el servidor</translation>
    </message>
    <message>
        <source>音频获取失败</source>
        <translation>No se pudo obtener el audio</translation>
    </message>
    <message>
        <source>AI正在生成…</source>
        <translation>La IA está escribiendo…</translation>
    </message>
    <message>
        <source>AI内容获取失败，请检查网络连接</source>
        <translation>No se pudo obtener la respuesta de la IA. Comprueba tu conexión.</translation>
    </message>
    <message>
        <source>是否保存修改？</source>
        <translation>¿Guardar los cambios?</translation>
    </message>
    <message>
        <source>不保存，本次输入的内容将丢失</source>
        <translation>Si no guardas, se perderá lo que escribiste</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>No guardar</translation>
    </message>
    <message>
        <source>文件解压后过大，无法导入~</source>
        <translation>El paquete es demasiado grande al descomprimirlo y no se puede importar~</translation>
    </message>
    <message>
        <source>存储空间不足，无法导入~</source>
        <translation>No hay suficiente espacio de almacenamiento para importar~</translation>
    </message>
    <message>
        <source>新增笔记 %1 条</source>
        <translation>%1 notas añadidas</translation>
    </message>
    <message>
        <source>更新笔记 %1 条</source>
        <translation>%1 notas actualizadas</translation>
    </message>
    <message>
        <source>跳过 %1 条（本机的更新）</source>
        <translation>%1 omitidas (más recientes en este dispositivo)</translation>
    </message>
    <message>
        <source>媒体文件 %1 个</source>
        <translation>%1 archivos multimedia</translation>
    </message>
    <message>
        <source>OCR扫描</source>
        <translation>Escaneo OCR</translation>
    </message>
    <message>
        <source>TTS</source>
        <translation>TTS</translation>
    </message>
    <message>
        <source>上标</source>
        <translation>Superíndice</translation>
    </message>
    <message>
        <source>下标</source>
        <translation>Subíndice</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>Justificar</translation>
    </message>
    <message>
        <source>中</source>
        <translation>M</translation>
    </message>
    <message>
        <source>大</source>
        <translation>G</translation>
    </message>
    <message>
        <source>小</source>
        <translation>P</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>俄语</source>
        <translation>Ruso</translation>
    </message>
    <message>
        <source>公式</source>
        <translation>Fórmula</translation>
    </message>
    <message>
        <source>删除此标签，此卡片将不再包含此标签</source>
        <translation>Eliminar esta etiqueta: la tarjeta dejará de tenerla</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>图库</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>字号 </source>
        <translation>Tamaño </translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>录音</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>挖空</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>插入失败～</source>
        <translation>No se pudo insertar</translation>
    </message>
    <message>
        <source>插入文件</source>
        <translation>Insertar archivo</translation>
    </message>
    <message>
        <source>文
字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>背
景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>文件插入</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>文字转语音</source>
        <translation>Texto a voz</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>标签已移除～</source>
        <translation>Etiqueta eliminada</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>没找到对应的笔记</source>
        <translation>No se encontró la nota</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Tailandés</translation>
    </message>
    <message>
        <source>确定要删除此标签吗？</source>
        <translation>¿Eliminar esta etiqueta?</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Lista numerada</translation>
    </message>
    <message>
        <source>项目符号</source>
        <translation>Viñetas</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>请输入以 http://、https:// 或 mailto: 开头的链接</source>
        <translation>Introduce una dirección que empiece por http://, https:// o mailto:</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Introduce una palabra clave</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Introduce el texto</translation>
    </message>
    <message>
        <source>请输入链接网址</source>
        <translation>Introduce la dirección del enlace</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Vietnamita</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>阿拉伯语</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>需带有协议，如</source>
        <translation>Incluye el protocolo, p. ej.</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>此设备没有可用的相机</source>
        <translation>No hay ninguna cámara disponible en este dispositivo</translation>
    </message>
    <message>
        <source>图片和视频</source>
        <translation>Imágenes y vídeos</translation>
    </message>
    <message>
        <source>图片读取失败</source>
        <translation>No se pudo leer la imagen</translation>
    </message>
    <message>
        <source>相册选择</source>
        <translation>Elegir una imagen</translation>
    </message>
    <message>
        <source>视频选择</source>
        <translation>Elegir un vídeo</translation>
    </message>
    <message>
        <source>拍照获取</source>
        <translation>Hacer una foto</translation>
    </message>
    <message>
        <source>文字识别失败</source>
        <translation>No se pudo reconocer texto</translation>
    </message>
    <message>
        <source>正在识别文字…</source>
        <translation>Reconociendo texto…</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>El archivo no existe</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>请先选择一个记忆库</source>
        <translation>Elige primero un mazo</translation>
    </message>
    <message>
        <source>压缩包无法解压</source>
        <translation>No se pudo descomprimir el archivo</translation>
    </message>
    <message>
        <source>压缩包含有不安全的文件名，未导入</source>
        <translation>El archivo contiene nombres no seguros; no se importó nada</translation>
    </message>
    <message>
        <source>压缩包中没有图片或视频</source>
        <translation>El archivo no contiene imágenes ni vídeos</translation>
    </message>
    <message>
        <source>请先添加图片或视频</source>
        <translation>Añade primero imágenes o vídeos</translation>
    </message>
    <message>
        <source>上传zip文件</source>
        <translation>Subir un archivo ZIP</translation>
    </message>
    <message>
        <source>APP会根据解压后的图片编号一张一卡自动制卡</source>
        <translation>Una tarjeta por imagen, en el orden de los números de las imágenes</translation>
    </message>
    <message>
        <source>添加图片/视频</source>
        <translation>Añadir imágenes/vídeos</translation>
    </message>
    <message>
        <source>文件读取失败</source>
        <translation>No se puede leer el archivo</translation>
    </message>
    <message>
        <source>文件分析中</source>
        <translation>Analizando el archivo</translation>
    </message>
    <message>
        <source>内容分析中</source>
        <translation>Analizando el contenido</translation>
    </message>
    <message>
        <source>卡片制作中</source>
        <translation>Creando tarjetas</translation>
    </message>
    <message>
        <source>文件分析失败</source>
        <translation>No se pudo analizar el archivo</translation>
    </message>
    <message>
        <source>文本内容为空</source>
        <translation>El texto está vacío</translation>
    </message>
    <message>
        <source>请重新尝试～</source>
        <translation>Inténtalo de nuevo~</translation>
    </message>
    <message>
        <source>清理缓存中～</source>
        <translation>Limpiando la caché~</translation>
    </message>
    <message>
        <source>暂无卡片可保存</source>
        <translation>Aún no hay tarjetas para guardar</translation>
    </message>
    <message>
        <source>上传文件(支持word,pdf,图片等)</source>
        <translation>Subir un archivo (Word, PDF, imágenes, ...)</translation>
    </message>
    <message>
        <source>已经创建卡片数量：</source>
        <translation>Tarjetas creadas: </translation>
    </message>
    <message>
        <source>Word文档制卡</source>
        <translation>Tarjetas desde Word</translation>
    </message>
    <message>
        <source>批量生成</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>打开Word文档</source>
        <translation>Abrir un documento de Word</translation>
    </message>
    <message>
        <source>标记问题</source>
        <translation>Marcar pregunta</translation>
    </message>
    <message>
        <source>标记答案</source>
        <translation>Marcar respuesta</translation>
    </message>
    <message>
        <source>打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片</source>
        <translation>Abre un documento de Word, elige Marcar pregunta o Marcar respuesta y haz clic en párrafos, listas o imágenes del documento</translation>
    </message>
    <message>
        <source>无法读取这个Word文档</source>
        <translation>No se puede leer este documento de Word</translation>
    </message>
    <message>
        <source>请点击内容</source>
        <translation>Haz clic en el contenido para marcarlo</translation>
    </message>
    <message>
        <source>批量制卡成功！请在首页刷新查看～</source>
        <translation>¡Tarjetas creadas! Actualiza el inicio para verlas~</translation>
    </message>
    <message>
        <source>没有标记为问题或答案的内容</source>
        <translation>No hay nada marcado como pregunta o respuesta</translation>
    </message>
    <message>
        <source>批量制卡成功</source>
        <translation>Tarjetas creadas</translation>
    </message>
    <message>
        <source>PDF制卡</source>
        <translation>Tarjetas de PDF</translation>
    </message>
    <message>
        <source>快速制卡</source>
        <translation>Creación rápida</translation>
    </message>
    <message>
        <source>逐页制作</source>
        <translation>Página a página</translation>
    </message>
    <message>
        <source>选择一个记忆库（不选择会新建）</source>
        <translation>Elige un mazo (si no, se crea uno nuevo)</translation>
    </message>
    <message>
        <source>上传PDF文件</source>
        <translation>Subir un archivo PDF</translation>
    </message>
    <message>
        <source>确定快速制卡吗？</source>
        <translation>¿Crear tarjetas rápidamente?</translation>
    </message>
    <message>
        <source>快速制卡会将PDF的内容每一页做成一张卡片学习</source>
        <translation>Cada página del PDF se convierte en una tarjeta de estudio</translation>
    </message>
    <message>
        <source>确认制作</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>制作中～</source>
        <translation>Creando…</translation>
    </message>
    <message>
        <source>请先上传PDF文件</source>
        <translation>Primero sube un archivo PDF</translation>
    </message>
    <message>
        <source>PDF文件无法打开</source>
        <translation>No se puede abrir el archivo PDF</translation>
    </message>
    <message>
        <source>PDF没有可以制卡的页面</source>
        <translation>El PDF no tiene páginas para crear tarjetas</translation>
    </message>
    <message>
        <source>记忆库创建失败</source>
        <translation>No se pudo crear el mazo</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>制作成功</source>
        <translation>Tarjeta creada</translation>
    </message>
    <message>
        <source>在图片上拖动画出遮挡，选中后可移动、缩放或删除</source>
        <translation>Arrastra sobre la imagen para dibujar una tapa; selecciónala para moverla, redimensionarla o borrarla</translation>
    </message>
    <message>
        <source>请先画出至少一个遮挡</source>
        <translation>Dibuja al menos una tapa primero</translation>
    </message>
    <message>
        <source>所有记忆库</source>
        <translation>Todos los mazos</translation>
    </message>
    <message>
        <source>学习情况</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>学习行为</source>
        <translation>Respuestas</translation>
    </message>
    <message>
        <source>学习数量</source>
        <translation>Tarjetas estudiadas</translation>
    </message>
    <message>
        <source>记忆曲线</source>
        <translation>Curva de memoria</translation>
    </message>
    <message>
        <source>以天为周期</source>
        <translation>Por día</translation>
    </message>
    <message>
        <source>以周为周期</source>
        <translation>Por semana</translation>
    </message>
    <message>
        <source>以月为周期</source>
        <translation>Por mes</translation>
    </message>
    <message>
        <source>以年为周期</source>
        <translation>Por año</translation>
    </message>
    <message>
        <source>当日学习卡片数量</source>
        <translation>Tarjetas nuevas estudiadas</translation>
    </message>
    <message>
        <source>当日学习时间(分钟)</source>
        <translation>Tiempo de estudio (minutos)</translation>
    </message>
    <message>
        <source>总学习次数：</source>
        <translation>Repasos totales: </translation>
    </message>
    <message>
        <source>平均每天学习次数：</source>
        <translation>Repasos por periodo: </translation>
    </message>
    <message>
        <source>总学习卡片数量：</source>
        <translation>Tarjetas estudiadas: </translation>
    </message>
    <message>
        <source>平均每天学习卡片：</source>
        <translation>Tarjetas por periodo: </translation>
    </message>
    <message>
        <source>总学习时长：</source>
        <translation>Tiempo total de estudio: </translation>
    </message>
    <message>
        <source>平均每天学习时长：</source>
        <translation>Minutos por periodo: </translation>
    </message>
    <message>
        <source>分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>掌握</source>
        <translation>Dominadas</translation>
    </message>
    <message>
        <source>总掌握数量：</source>
        <translation>Tarjetas dominadas: </translation>
    </message>
    <message>
        <source>掌握数量占比：</source>
        <translation>Proporción dominada: </translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Estudio</translation>
    </message>
    <message>
        <source>学习时长</source>
        <translation>Tiempo de estudio</translation>
    </message>
    <message>
        <source>学习天数</source>
        <translation>Días de estudio</translation>
    </message>
    <message>
        <source>学习次数</source>
        <translation>Repasos</translation>
    </message>
    <message>
        <source>次</source>
        <translation></translation>
    </message>
    <message>
        <source>学习热力图</source>
        <translation>Mapa de calor</translation>
    </message>
    <message>
        <source>总体情况</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>学习行为分布</source>
        <translation>Repasos</translation>
    </message>
    <message>
        <source>卡片掌握情况</source>
        <translation>Dominio</translation>
    </message>
    <message>
        <source>每日学习卡片数</source>
        <translation>Tarjetas por día</translation>
    </message>
    <message>
        <source>每日学习时间</source>
        <translation>Tiempo por día</translation>
    </message>
    <message>
        <source>已掌握卡片数量：</source>
        <translation>Tarjetas dominadas: </translation>
    </message>
    <message>
        <source>掌握卡片数量占比</source>
        <translation>Proporción dominada </translation>
    </message>
    <message>
        <source>总学习时间：</source>
        <translation>Tiempo total: </translation>
    </message>
    <message>
        <source>平均每天学习时间：</source>
        <translation>Media diaria: </translation>
    </message>
    <message>
        <source>平均每张卡片学习时间：</source>
        <translation>Media por tarjeta: </translation>
    </message>
    <message>
        <source>学习了</source>
        <translation>estudiadas: </translation>
    </message>
    <message>
        <source>你的遗忘曲线</source>
        <translation>Tu curva</translation>
    </message>
    <message>
        <source>常规遗忘曲线</source>
        <translation>Curva del olvido habitual</translation>
    </message>
    <message>
        <source>总学习卡片数：</source>
        <translation>Tarjetas estudiadas: </translation>
    </message>
    <message>
        <source>总掌握卡片数：</source>
        <translation>Tarjetas dominadas: </translation>
    </message>
    <message>
        <source>为 Brilo 评分</source>
        <translation>Valorar Brilo</translation>
    </message>
    <message>
        <source>此平台不提供应用内评分。</source>
        <translation>La valoración dentro de la aplicación no está disponible en esta plataforma.</translation>
    </message>
    <message>
        <source>个人中心</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source>注销账号</source>
        <translation>Eliminar cuenta</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>更新头像成功</source>
        <translation>Avatar actualizado</translation>
    </message>
    <message>
        <source>设置昵称</source>
        <translation>Establecer apodo</translation>
    </message>
    <message>
        <source>退出成功～</source>
        <translation>Sesión cerrada</translation>
    </message>
    <message>
        <source>注销成功～</source>
        <translation>Cuenta eliminada</translation>
    </message>
    <message>
        <source>连续学习</source>
        <translation>Racha de estudio: </translation>
    </message>
    <message>
        <source>自动云同步</source>
        <translation>Sincronización automática en la nube</translation>
    </message>
    <message>
        <source>销售数据</source>
        <translation>Datos de ventas</translation>
    </message>
    <message>
        <source>成为认证卡片作者</source>
        <translation>Conviértete en autor de tarjetas certificado</translation>
    </message>
    <message>
        <source>认证卡片作者</source>
        <translation>Autor de tarjetas certificado</translation>
    </message>
    <message>
        <source>我的收藏</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>隐私协议</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>联系客服</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>给予好评</source>
        <translation>Valóranos</translation>
    </message>
    <message>
        <source>数据备份</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>媒体管理</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>音频缓存</source>
        <translation>Caché de audio</translation>
    </message>
    <message>
        <source>您的作者身份正在审核中～</source>
        <translation>Tu solicitud de autor está en revisión</translation>
    </message>
    <message>
        <source>下载中～</source>
        <translation>Descargando…</translation>
    </message>
    <message>
        <source>已经保存到系统相册</source>
        <translation>Guardado en imágenes</translation>
    </message>
    <message>
        <source>添加客服微信</source>
        <translation>Añade soporte en WeChat</translation>
    </message>
    <message>
        <source>点击二维码保存到相册</source>
        <translation>Haz clic en el código QR para guardarlo</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>暂无版本更新</source>
        <translation>Tienes la última versión</translation>
    </message>
    <message>
        <source>解绑成功</source>
        <translation>Desvinculado</translation>
    </message>
    <message>
        <source>绑定成功</source>
        <translation>Vinculado</translation>
    </message>
    <message>
        <source>发布卡包</source>
        <translation>Publicar mazo</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>发布成功，请等待审核</source>
        <translation>Publicado, pendiente de revisión</translation>
    </message>
    <message>
        <source>选择分类</source>
        <translation>Elegir etapa</translation>
    </message>
    <message>
        <source>申请成为创作者</source>
        <translation>Solicitar ser creador</translation>
    </message>
    <message>
        <source>欢迎有原创能力的作者入驻平台，提供高质量知识卡片，平台不收取任何抽成！</source>
        <translation>Damos la bienvenida a autores originales con tarjetas de calidad; la plataforma no cobra comisión.</translation>
    </message>
    <message>
        <source>平台资源发布网站：</source>
        <translation>Sitio de publicación: </translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>请输入姓名</source>
        <translation>Introduce tu nombre</translation>
    </message>
    <message>
        <source>手机号</source>
        <translation>Número de móvil</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Código</translation>
    </message>
    <message>
        <source> (点击查看当日学习卡片)</source>
        <translation> (toca un día para ver sus tarjetas)</translation>
    </message>
    <message>
        <source>当日学习卡片</source>
        <translation>Tarjetas estudiadas ese día: </translation>
    </message>
    <message>
        <source>连续学习天数</source>
        <translation>días de estudio seguidos</translation>
    </message>
    <message>
        <source>年度连续学习天数前三名将在年尾获得精美礼品一份</source>
        <translation>Los tres primeros en días de estudio seguidos del año recibirán un regalo a final de año</translation>
    </message>
    <message>
        <source>加载更多</source>
        <translation>Cargar más</translation>
    </message>
    <message>
        <source>没有更多了</source>
        <translation>No hay más</translation>
    </message>
    <message>
        <source>资源详情</source>
        <translation>Detalles del recurso</translation>
    </message>
    <message>
        <source>卡片数量（张）</source>
        <translation>Tarjetas</translation>
    </message>
    <message>
        <source>资源大小</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>介绍</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>导入成功，请到首页刷新查看</source>
        <translation>Importado. Actualiza la pantalla de inicio para verlo</translation>
    </message>
    <message>
        <source>学习人数</source>
        <translation>Estudiantes</translation>
    </message>
    <message>
        <source>免费</source>
        <translation>Gratis</translation>
    </message>
    <message>
        <source>创建备份失败</source>
        <translation>No se pudo crear la copia de seguridad</translation>
    </message>
    <message>
        <source>备份文件不存在</source>
        <translation>El archivo de copia de seguridad no existe</translation>
    </message>
    <message>
        <source>正在同步，同步结束后再恢复备份</source>
        <translation>Sincronizando; restaure la copia cuando termine la sincronización</translation>
    </message>
    <message>
        <source>记忆库文件是只读的，不能恢复备份</source>
        <translation>El archivo de la colección es de solo lectura; no se puede restaurar</translation>
    </message>
    <message>
        <source>当前数据备份失败，未恢复</source>
        <translation>No se pudieron respaldar los datos actuales; no se restauró nada</translation>
    </message>
    <message>
        <source>备份文件已损坏，无法恢复</source>
        <translation>El archivo de copia está dañado y no se puede restaurar</translation>
    </message>
    <message>
        <source>恢复备份失败</source>
        <translation>No se pudo restaurar</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Seleccione primero los archivos</translation>
    </message>
    <message>
        <source>创建备份</source>
        <translation>Crear copia</translation>
    </message>
    <message>
        <source>创建备份成功</source>
        <translation>Copia creada</translation>
    </message>
    <message>
        <source>删除此备份，将不可再找到此备份了</source>
        <translation>Una vez eliminada, esta copia no se podrá recuperar</translation>
    </message>
    <message>
        <source>确定删除此备份吗？</source>
        <translation>¿Eliminar esta copia?</translation>
    </message>
    <message>
        <source>恢复此备份，会以此备份数据为基础展示数据</source>
        <translation>Tras restaurar, se mostrarán los datos de esta copia</translation>
    </message>
    <message>
        <source>恢复备份成功</source>
        <translation>Copia restaurada</translation>
    </message>
    <message>
        <source>备份日期：</source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>文件大小：</source>
        <translation>Tamaño: </translation>
    </message>
    <message>
        <source>删除备份</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Eliminar archivos</translation>
    </message>
    <message>
        <source>删除此媒体文件，将不可再找到了</source>
        <translation>Los archivos eliminados no se podrán recuperar</translation>
    </message>
    <message>
        <source>确定删除此媒体文件吗？</source>
        <translation>¿Eliminar los archivos seleccionados?</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Sin usar</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>Nombre: </translation>
    </message>
    <message>
        <source>文件被使用</source>
        <translation>En uso</translation>
    </message>
    <message>
        <source>文件未使用</source>
        <translation>Sin usar</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>学习记录读取失败</source>
        <translation>No se pudo leer el registro de estudio</translation>
    </message>
    <message>
        <source>当周学习卡片数量</source>
        <translation>Tarjetas estudiadas esta semana</translation>
    </message>
    <message>
        <source>当月学习卡片数量</source>
        <translation>Tarjetas estudiadas este mes</translation>
    </message>
    <message>
        <source>当年学习卡片数量</source>
        <translation>Tarjetas estudiadas este año</translation>
    </message>
    <message>
        <source>当周学习时间(分钟)</source>
        <translation>Tiempo de estudio por semana (minutos)</translation>
    </message>
    <message>
        <source>当月学习时间(分钟)</source>
        <translation>Tiempo de estudio por mes (minutos)</translation>
    </message>
    <message>
        <source>当年学习时间(分钟)</source>
        <translation>Tiempo de estudio por año (minutos)</translation>
    </message>
    <message>
        <source>图片/视频</source>
        <translation>Imágenes/vídeos</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>媒体同步失败：云端媒体包过大</source>
        <translation>Error al sincronizar los medios: un paquete de medios de la nube es demasiado grande</translation>
    </message>
    <message>
        <source>网页端编辑请访问</source>
        <translation>Para editar en la web, visita</translation>
    </message>
    <message>
        <source>模板不存在（%1）</source>
        <translation>Falta el tipo de nota (%1)</translation>
    </message>
    <message>
        <source>此笔记的模板（%1）已不存在，请先更换模板再保存</source>
        <translation>El tipo de esta nota (%1) ya no existe. Elige otro tipo de nota antes de guardar.</translation>
    </message>
    <message>
        <source>字段%1</source>
        <translation>Campo %1</translation>
    </message>
    <message>
        <source>表格太大，无法导入：最多 %1 行、%2 个单元格，请拆分后再导入</source>
        <translation>La hoja de cálculo es demasiado grande para importarla: como máximo %1 filas y %2 celdas. Divídala e importe las partes.</translation>
    </message>
    <message>
        <source>文本太大，无法导入：最多 %1 MB，请拆分后再导入</source>
        <translation>El texto es demasiado grande para importarlo: como máximo %1 MB. Divídalo e importe las partes.</translation>
    </message>
    <message>
        <source>内容太多，无法导入：一次最多 %1 张卡片，请拆分后再导入</source>
        <translation>Demasiado contenido para importar: como máximo %1 tarjetas a la vez. Divídalo e importe las partes.</translation>
    </message>
    <message>
        <source>读取表格</source>
        <translation>Leyendo la hoja de cálculo</translation>
    </message>
    <message>
        <source>正在制卡</source>
        <translation>Creando tarjetas</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelando…</translation>
    </message>
    <message>
        <source>已取消，没有制作卡片</source>
        <translation>Cancelado; no se creó ninguna tarjeta</translation>
    </message>
    <message>
        <source>第%1页是空白页，没有制卡</source>
        <translation>La página %1 está en blanco; no se creó tarjeta</translation>
    </message>
    <message>
        <source>%1 个文件无法读取：%2</source>
        <translation>No se pudieron leer %1 archivos: %2</translation>
    </message>
    <message>
        <source>正在恢复备份</source>
        <translation>Restaurando copia de seguridad</translation>
    </message>
    <message>
        <source>服务器回复超过%1，已停止接收</source>
        <translation>La respuesta del servidor superó %1 y se detuvo</translation>
    </message>
    <message>
        <source>文件超过%1，已停止下载</source>
        <translation>El archivo supera %1; se detuvo la descarga</translation>
    </message>
    <message>
        <source>下载失败，请检查网络后重试</source>
        <translation>La descarga falló. Revise la red e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>另一个下载正在进行，请稍后再试</source>
        <translation>Hay otra descarga en curso; inténtelo más tarde</translation>
    </message>
    <message>
        <source>下载地址无效</source>
        <translation>La dirección de descarga no es válida</translation>
    </message>
    <message>
        <source>服务器返回的数据格式不正确</source>
        <translation>El servidor envió datos con un formato inesperado</translation>
    </message>
    <message>
        <source>个人资料加载失败</source>
        <translation>No se pudo cargar el perfil</translation>
    </message>
    <message>
        <source>个人资料加载失败：%1</source>
        <translation>No se pudo cargar el perfil: %1</translation>
    </message>
    <message>
        <source>个人资料加载失败，请稍后重试</source>
        <translation>No se pudo cargar el perfil. Inténtelo más tarde</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络后重试</source>
        <translation>No se puede conectar con el servidor. Compruebe la red e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>加载失败，请重试</source>
        <translation>Error al cargar. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>服务器返回的数据有误，请稍后重试</source>
        <translation>El servidor envió datos que no se pueden leer. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>暂无排行数据</source>
        <translation>Aún no hay clasificación</translation>
    </message>
    <message>
        <source>封面上传失败</source>
        <translation>No se pudo subir la portada</translation>
    </message>
    <message>
        <source>封面上传失败，请检查网络后重试</source>
        <translation>No se pudo subir la portada. Compruebe la red e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>游客用户</source>
        <translation>Invitado</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>图片过大（%1），未显示</source>
        <translation>Imagen demasiado grande (%1), no se muestra</translation>
    </message>
    <message>
        <source>Word文档超过%1 MB，无法打开</source>
        <translation>El documento de Word supera %1 MB y no se puede abrir</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>链接网址</source>
        <translation>Dirección del enlace</translation>
    </message>
    <message>
        <source>请求出错～</source>
        <translation>La solicitud ha fallado</translation>
    </message>
    <message>
        <source>网络错误～</source>
        <translation>Error de red</translation>
    </message>
    <message>
        <source>重置成功</source>
        <translation>Restablecida como tarjeta nueva</translation>
    </message>
    <message>
        <source>已经学完</source>
        <translation>Todo estudiado</translation>
    </message>
    <message>
        <source>无笔记内容</source>
        <translation>La nota no tiene contenido</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>以上内容由AI生成，请注意甄别！</source>
        <translation>El contenido anterior lo generó una IA; compruébalo.</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>学练模式</source>
        <translation>Estudio y práctica</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Modo normal</translation>
    </message>
    <message>
        <source>切换为学练模式</source>
        <translation>Cambiar a estudio y práctica</translation>
    </message>
    <message>
        <source>切换为学练模式，会在每张卡片学习之后自动出题进行考验，边学边练</source>
        <translation>En el modo estudio y práctica, tras cada tarjeta estudiada aparece una pregunta sobre ella: practicas mientras aprendes.</translation>
    </message>
    <message>
        <source>增加临时新卡学习量</source>
        <translation>Tarjetas nuevas extra hoy</translation>
    </message>
    <message>
        <source>增加临时复习卡学习量</source>
        <translation>Repasos extra hoy</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>查词</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>学习天数还不够，再学几天就能看到你的遗忘曲线</source>
        <translation>Aún no hay suficientes días de estudio. Estudia unos días más para ver tu curva del olvido.</translation>
    </message>
    <message>
        <source>请先登录，再进行云同步</source>
        <translation>Inicia sesión primero y luego sincroniza</translation>
    </message>
    <message>
        <source>无法连接同步服务器，请检查网络后重试</source>
        <translation>No se pudo conectar con el servidor de sincronización. Revisa la red e inténtalo de nuevo</translation>
    </message>
    <message>
        <source>同步失败：云端数据未能写入本地</source>
        <translation>Error de sincronización: no se pudieron guardar los datos de la nube en este dispositivo</translation>
    </message>
    <message>
        <source>同步失败：同步中切换了账号，请重新同步</source>
        <translation>Error de sincronización: la cuenta cambió durante la sincronización. Vuelve a sincronizar</translation>
    </message>
    <message>
        <source>同步失败：服务器没有开始同步，请稍后重试</source>
        <translation>Error de sincronización: el servidor no inició la sincronización. Inténtalo más tarde</translation>
    </message>
    <message>
        <source>同步失败：上传本地数据时出错</source>
        <translation>Error de sincronización al subir los datos de este dispositivo</translation>
    </message>
    <message>
        <source>同步失败：下载云端数据时出错</source>
        <translation>Error de sincronización al descargar los datos de la nube</translation>
    </message>
    <message>
        <source>同步失败：提交同步时出错</source>
        <translation>Error de sincronización al completar la sincronización</translation>
    </message>
    <message>
        <source>同步失败：核对数据时出错</source>
        <translation>Error de sincronización al verificar los datos</translation>
    </message>
    <message>
        <source>同步失败：打包本地数据时出错</source>
        <translation>Error de sincronización al empaquetar los datos de este dispositivo</translation>
    </message>
    <message>
        <source>同步失败：合并前备份本地数据时出错</source>
        <translation>Error de sincronización al respaldar los datos del dispositivo antes de combinarlos</translation>
    </message>
    <message>
        <source>同步失败：读取本地数据时出错</source>
        <translation>Error de sincronización al leer los datos de este dispositivo</translation>
    </message>
    <message>
        <source>文件读取失败，请检查文件后重新尝试～</source>
        <translation>No se pudo leer el archivo. Revísalo e inténtalo de nuevo</translation>
    </message>
    <message>
        <source>文件上传失败，请重新尝试～</source>
        <translation>No se pudo subir el archivo. Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>文件上传失败</source>
        <translation>Error al subir el archivo</translation>
    </message>
    <message>
        <source>读取文件内容失败，请重新尝试～</source>
        <translation>No se pudo leer el contenido del archivo. Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>有%1段内容生成卡片失败，请重新尝试～</source>
        <translation>No se pudieron generar tarjetas para %1 sección(es). Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>还没有媒体文件，卡片里的图片、音频和视频会出现在这里</source>
        <translation>Aún no hay archivos multimedia. Aquí aparecen las imágenes, audios y vídeos de las tarjetas</translation>
    </message>
    <message>
        <source>还没有缓存的朗读音频，朗读过的内容会缓存在这里</source>
        <translation>Aún no hay audio de lectura en caché. Lo leído en voz alta se guarda aquí</translation>
    </message>
    <message>
        <source>还没有笔记，学习时给卡片写的笔记会出现在这里</source>
        <translation>Aún no hay notas. Las notas que escribas en las tarjetas al estudiar aparecen aquí</translation>
    </message>
    <message>
        <source>还没有收藏的卡片，学习时点收藏的卡片会出现在这里</source>
        <translation>Aún no hay tarjetas favoritas. Las que marques como favoritas al estudiar aparecen aquí</translation>
    </message>
    <message>
        <source>移动成功</source>
        <translation>Movido</translation>
    </message>
    <message>
        <source>删除后所有的子记忆库和卡片均会被删除</source>
        <comment>deck</comment>
        <translation>También se eliminarán todos sus submazos y tarjetas</translation>
    </message>
    <message>
        <source>Word文档查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>No se pudo abrir el visor de Word. Comprueba el espacio de almacenamiento libre y vuelve a abrir esta página.</translation>
    </message>
    <message>
        <source>服务器没有返回资料，请稍后重试</source>
        <translation>El servidor no devolvió el perfil. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>启动时的数据备份未能写入：%1</source>
        <translation>No se pudo escribir la copia de seguridad de inicio: %1</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>同步失败：云端数据不完整，本地数据没有改动，请稍后重试</source>
        <translation>Error de sincronización: los datos de la nube están incompletos. Tus datos locales no se han modificado; inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>正在填入文本</source>
        <translation>Insertando el texto</translation>
    </message>
    <message>
        <source>Word文档解压后过大，无法打开，请拆分成较小的文档后再试</source>
        <translation>Este documento de Word es demasiado grande una vez descomprimido y no se puede abrir. Divídalo en documentos más pequeños e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已重新显示</source>
        <translation>Esta tarjeta se cambió en otro lugar y se muestra de nuevo</translation>
    </message>
    <message>
        <source>卡片已在别处更改，无法撤销</source>
        <translation>Esta tarjeta se cambió en otro lugar; la respuesta no se puede deshacer</translation>
    </message>
    <message>
        <source>移动成功，请在首页刷新查看～</source>
        <translation>Movido. Actualiza la página de inicio para verlo~</translation>
    </message>
    <message>
        <source>卡片已在别处更改，已跳过</source>
        <translation>Esta tarjeta se cambió en otro lugar y se omite</translation>
    </message>
    <message>
        <source>Brilo 已在运行，但没有响应。请稍等片刻，或关闭它后再打开。</source>
        <translation>Brilo ya se está ejecutando pero no responde. Espere un momento o ciérrelo y vuelva a abrirlo.</translation>
    </message>
    <message>
        <source>表格文件解压后超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>El libro ocupa más de %1 MB descomprimido y no se puede importar. Divídalo e impórtelo de nuevo</translation>
    </message>
    <message>
        <source>表格中的文字超过 %1 MB，无法导入，请拆分后再导入</source>
        <translation>El texto del libro supera %1 MB y no se puede importar. Divídalo e impórtelo de nuevo</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>存放位置是只读的</source>
        <translation>la ubicación es de solo lectura</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>se produjo un error al leer o escribir en el disco</translation>
    </message>
    <message>
        <source>没有写入权限或无法创建文件</source>
        <translation>no hay permiso de escritura o no se puede crear el archivo</translation>
    </message>
    <message>
        <source>记忆库一直被占用</source>
        <translation>la colección siguió en uso</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>备份文件夹的位置被一个同名文件占用</source>
        <translation>hay un archivo con el mismo nombre donde debería estar la carpeta de copias</translation>
    </message>
    <message>
        <source>备份文件夹无法创建</source>
        <translation>no se puede crear la carpeta de copias</translation>
    </message>
    <message>
        <source>同步未完成：同步期间云端数据多次变化，请稍后再同步一次</source>
        <translation>Sincronización no completada: los datos de la nube cambiaron varias veces durante la sincronización. Vuelve a sincronizar más tarde.</translation>
    </message>
    <message>
        <source>下载过慢，已停止，请检查网络后重试</source>
        <translation>La descarga era demasiado lenta y se detuvo. Comprueba la red e inténtalo de nuevo</translation>
    </message>
    <message>
        <source>文档中的图片合计过大，此图片未显示</source>
        <translation>Las imágenes de este documento son demasiado grandes en conjunto; esta imagen no se muestra</translation>
    </message>
    <message>
        <source>Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试</source>
        <translation>El texto de este documento de Word supera %1 MB al descomprimirse y no se puede abrir. Divídalo en documentos más pequeños y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试</source>
        <translation>Este documento de Word tiene más de %1 párrafos y formatos y no se puede abrir. Divídalo en documentos más pequeños y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试</source>
        <translation>Una vez convertido, este documento de Word tiene más de %1 párrafos, tablas y formatos y no se puede abrir. Divídalo en documentos más pequeños y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试</source>
        <translation>Una vez convertido, este documento de Word tiene más de %1 caracteres y no se puede abrir. Divídalo en documentos más pequeños y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>录音没有写成文件，请再录一次</source>
        <translation>La grabación no se guardó en un archivo. Vuelve a grabar.</translation>
    </message>
    <message>
        <source>这段录音无法播放，文件已保留在用户文件夹</source>
        <translation>Esta grabación no se puede reproducir. El archivo se ha conservado en la carpeta del usuario.</translation>
    </message>
    <message>
        <source>正在处理文本，请稍后再粘贴</source>
        <translation>El texto aún se está procesando; vuelve a pegar en un momento</translation>
    </message>
    <message>
        <source>同步失败：磁盘空间不足，云端数据未能写入本地</source>
        <translation>Error de sincronización: el disco está lleno y los datos de la nube no se pudieron guardar en este dispositivo</translation>
    </message>
    <message>
        <source>卡片查看器无法打开，请检查存储空间后重新打开此页面</source>
        <translation>No se pudo abrir el visor de tarjetas. Comprueba el espacio de almacenamiento libre y vuelve a abrir esta página.</translation>
    </message>
    <message>
        <source>上传中…</source>
        <translation>Subiendo…</translation>
    </message>
    <message>
        <source>Brilo 无法写入记忆库的锁文件，不能确保只有它在使用这个记忆库，因此没有打开。请腾出磁盘空间或检查文件夹的写入权限后再打开。
锁文件：%1
原因：%2</source>
        <translation>Brilo no puede escribir el archivo de bloqueo de la colección, por lo que no puede asegurarse de ser el único programa que la usa, y no la abrió. Libera espacio en el disco o comprueba que se pueda escribir en la carpeta, y vuelve a abrirlo.
Archivo de bloqueo: %1
Motivo: %2</translation>
    </message>
    <message>
        <source>正在处理…</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>无法确认这段录音能否播放，文件已保留在用户文件夹</source>
        <translation>No se pudo comprobar si esta grabación se reproduce; el archivo se ha conservado en la carpeta del usuario</translation>
    </message>
    <message>
        <source>标记的内容未能全部读取，未生成卡片，请重新打开文档后再试</source>
        <translation>No se pudo leer todo el contenido marcado, así que no se crearon tarjetas. Vuelve a abrir el documento e inténtalo de nuevo.</translation>
    </message>
</context>
</TS>
